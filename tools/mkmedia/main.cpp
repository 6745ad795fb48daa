// mkmedia: the medium builder. Packs files into multi-file archives, lists,
// tests and extracts them, and builds a complete distribution medium.
#include "ArchiveCommands.h"
#include "CMediumBuilder.h"
#include "PackCommand.h"
#include "ToolSupport.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Printed with status 0 for --help or -h, and with status 2 when no command is given.
const char kUsage[] =
    "usage: mkmedia COMMAND ...\n"
    "\n"
    "  pack [--volume-size N [--disk-dirs] [--first-disk N]] ARCHIVE [FILE OPTIONS] FILE ...\n"
    "      Packs the files into ARCHIVE (for example DATA.Z01). With --volume-size\n"
    "      the archive is split into volumes of at most N bytes (DATA.Z01,\n"
    "      DATA.Z02 ...); --disk-dirs puts volume n into the directory DISKnn\n"
    "      beside ARCHIVE. File options apply to the files after them:\n"
    "        --method deflate|stored   deflate (default; stored where deflate\n"
    "                                  does not shrink the file) or stored\n"
    "        --dest ID                 destination id (default 0; -1 not installed,\n"
    "                                  -2 Windows, -3 System directory)\n"
    "        --attributes N|file       attribute bits (default: from the file)\n"
    "        --time SECONDS|file       last-write time, seconds since 1970 UTC\n"
    "        --note TEXT               note kept with the member (39 characters)\n"
    "        --name NAME               member name of the next file only\n"
    "  list ARCHIVE              Lists the members of every volume.\n"
    "  test ARCHIVE              Decodes and checks every member.\n"
    "  extract ARCHIVE DIR       Extracts every member into DIR (final names only).\n"
    "  build MANIFEST OUTDIR     Builds a distribution medium (see docs/packaging.md).\n"
    "\n"
    "  --quiet (anywhere on the line) turns progress lines off.\n"
    "Exit status: 0 success, 1 damaged archive or failed build, 2 bad usage.\n";

// The arguments each command takes, for the message when they do not fit.
const char* CommandArguments(const std::string& strCommand)
{
    if (strCommand == "list" || strCommand == "test")
        return "ARCHIVE";
    if (strCommand == "extract")
        return "ARCHIVE DIR";
    if (strCommand == "build")
        return "MANIFEST OUTDIR";
    return nullptr;
}

// --quiet is taken out here for every command except pack, whose own parser handles it, so it may
// stand anywhere among the arguments.
int Run(const std::string& strCommand, const std::vector<std::string>& args)
{
    std::vector<std::string> rest;
    for (const std::string& strArg : args) {
        if (strArg == "--quiet" && strCommand != "pack")
            SetQuiet(true);
        else
            rest.push_back(strArg);
    }
    // pack checks its own arguments; the other commands need exactly the count CommandArguments
    // names.
    if (strCommand == "pack")
        return PackCommand(rest);
    if (strCommand == "list" && rest.size() == 1)
        return ListArchive(rest[0]);
    if (strCommand == "test" && rest.size() == 1)
        return TestArchive(rest[0]);
    if (strCommand == "extract" && rest.size() == 2)
        return ExtractArchive(rest[0], rest[1]);
    if (strCommand == "build" && rest.size() == 2)
        return BuildMedium(rest[0], rest[1]);
    // A known command gets here only with the wrong number of arguments.
    if (const char* pszArguments = CommandArguments(strCommand))
        std::fprintf(stderr, "mkmedia: %s takes %s\n", strCommand.c_str(), pszArguments);
    else
        std::fprintf(stderr, "mkmedia: unknown command \"%s\"; mkmedia --help lists the commands\n", strCommand.c_str());
    // Status 2 is bad usage, as the usage text says.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Drops the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    // --quiet may also come before the command.
    while (!args.empty() && args[0] == "--quiet") {
        SetQuiet(true);
        args.erase(args.begin());
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::printf("%s", kUsage);
        // Asking for help succeeds, while giving no command at all is bad usage.
        return args.empty() ? 2 : 0;
    }
    try {
        // Whatever Run returns is the exit status; only an exception ends in the 1 below.
        return Run(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (CException* e) {
        CExceptionGuard guard(e);
        std::fprintf(stderr, "mkmedia: %s\n", DescribeException(e).c_str());
    } catch (const std::exception& e) {
        // Parse errors from pack, refusals and other standard exceptions print their own text.
        std::fprintf(stderr, "mkmedia: %s\n", e.what());
    }
    return 1;
}
