/*
 * Builds the full address of a server file from the configured base address and a path.
 */
#include "update/UpdateServer.h"

#include "rom/IniFile.h"
#include "update/TrimBlanks.h"

namespace velmora {

std::optional<std::string> updateServerFileAddress(std::string_view server, std::string_view path)
{
    server = trimBlanks(server);
    while (!server.empty() && server.back() == '/') server.remove_suffix(1);
    if (server.empty() || server == kIniError) return std::nullopt;
    std::string address;
    if (server.find("://") == std::string_view::npos) address = "http://";
    address += server;
    address += path;
    return address;
}

}  // namespace velmora
