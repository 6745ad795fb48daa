// Makes or removes the program items of a profile's installed targets, as the
// setup program does, in a process of its own (whose system version a test
// can choose):
//   program_items_tool create GROUP PROFILE INSTALLDIR
//   program_items_tool remove GROUP PROFILE
#include "CFilePath.h"
#include "CTargetMap.h"

#include <cstring>

int main(int argc, char** argv)
{
    const bool bCreate = argc == 5 && std::strcmp(argv[1], "create") == 0;
    const bool bRemove = argc == 4 && std::strcmp(argv[1], "remove") == 0;
    if (!bCreate && !bRemove)
        return 2;
    CTargetMap targets;
    targets.Load(CFilePath(argv[3]));
    if (bCreate)
        targets.CreateProgramItems(argv[2], CFilePath(argv[4]));
    else
        targets.RemoveProgramItems(argv[2]);
    return 0;
}
