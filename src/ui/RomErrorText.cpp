/*
 * Builds the QString message from the string table with QString::arg, the path converted from
 * std::string.
 */
#include "ui/RomErrorText.h"

#include <cstring>

#include "ui/UiText.h"

namespace velmora {
namespace {

QString reasonOf(const RomError& error)
{
    QString reason;
    switch (error.kind()) {
    case RomErrorKind::CannotOpen: reason = uiText(1003); break;
    case RomErrorKind::NotARegularFile: reason = uiText(1004); break;
    case RomErrorKind::ReadFailed: reason = uiText(1005); break;
    case RomErrorKind::WriteFailed: reason = uiText(1006); break;
    // The offset fills %1 of entry 1007.
    case RomErrorKind::WriteBeyondEnd: reason = uiText(1007).arg(error.offset()); break;
    }
    // The strerror text is read as local 8-bit before it joins the QString.
    if (error.systemError() != 0)
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error.systemError())));
    return reason;
}

}  // namespace

QString romErrorText(const RomError& error, int whatFailed)
{
    return uiText(whatFailed).arg(QString::fromStdString(error.path().string())) + QStringLiteral("\n")
           + reasonOf(error);
}

}  // namespace velmora
