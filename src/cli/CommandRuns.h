#pragma once
// The commands of velmora-cli, each in the file of its subject.

#include "cli/Cli.h"

namespace velmora::cli {

void runInfo(const Cli& cli, const Arguments& arguments);
void runDiscover(const Cli& cli, const Arguments& arguments);
void runTowns(const Cli& cli, const Arguments& arguments);
void runItems(const Cli& cli, const Arguments& arguments);
void runItem(const Cli& cli, const Arguments& arguments);
void runMart(const Cli& cli, const Arguments& arguments);
void runSearch(const Cli& cli, const Arguments& arguments);
void runExport(const Cli& cli, const Arguments& arguments);
void runImport(const Cli& cli, const Arguments& arguments);
void runDecode(const Cli& cli, const Arguments& arguments);
void runEncode(const Cli& cli, const Arguments& arguments);

}  // namespace velmora::cli
