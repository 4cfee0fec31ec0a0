#pragma once
// Points the user's data folder (velmora::userDataHome()) into `folder` for
// as long as the object lives, in this process and in the programs it
// starts: XDG_DATA_HOME on POSIX systems, APPDATA on Windows.

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::test {

class UserDataHome {
public:
    explicit UserDataHome(const std::filesystem::path& folder);
    ~UserDataHome();
    UserDataHome(const UserDataHome&) = delete;
    UserDataHome& operator=(const UserDataHome&) = delete;

    // Where Velmora's own folder now lies.
    [[nodiscard]] std::filesystem::path home() const;

private:
    std::optional<std::filesystem::path::string_type> previous_;
};

}  // namespace velmora::test
