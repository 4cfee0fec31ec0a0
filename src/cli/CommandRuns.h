/*
 * Declares each command's run function with the signature Command::run holds, so the command table
 * can point straight at them; each receives the shared Cli and arguments whose options and operand
 * count the tool has already checked.
 */
#pragma once
// The commands of velmora-cli, each in the file of its subject.

#include "cli/Cli.h"

namespace velmora::cli {

void runInfo(const Cli& cli, const ParsedArguments& arguments);
void runDiscover(const Cli& cli, const ParsedArguments& arguments);
void runTowns(const Cli& cli, const ParsedArguments& arguments);
void runItems(const Cli& cli, const ParsedArguments& arguments);
void runItem(const Cli& cli, const ParsedArguments& arguments);
void runIcon(const Cli& cli, const ParsedArguments& arguments);
void runMart(const Cli& cli, const ParsedArguments& arguments);
void runSearch(const Cli& cli, const ParsedArguments& arguments);
void runExport(const Cli& cli, const ParsedArguments& arguments);
void runImport(const Cli& cli, const ParsedArguments& arguments);
void runDecode(const Cli& cli, const ParsedArguments& arguments);
void runEncode(const Cli& cli, const ParsedArguments& arguments);

}  // namespace velmora::cli
