#pragma once
// The program's command line, "velmora [ROM]": -h/--help, -v/--version,
// "--" before a ROM whose name begins with a dash, and the ROM to open at
// start, made absolute so that the title, the recent list and every later
// message name it the same way whatever folder the program started in.

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

struct ProgramCommandLine {
    QString rom;                    // empty: none given
    std::optional<int> exitStatus;  // given: print `message` and end with this status
    QString message;                // help or version (status 0, standard output),
                                    // or "velmora: ..." (status 2, standard error)
};

// `arguments` as QCoreApplication::arguments() gives them, the program
// first. Needs no QApplication, so help and version work without a
// display.
[[nodiscard]] ProgramCommandLine readProgramCommandLine(const QStringList& arguments);

}  // namespace velmora
