// The unattended install against the medium builder's extract, both under
// the same Wine session (see install.sh):
//   - setup.exe /B of a 64 MB medium: 32 files of 2 MB in one archive, a
//     quarter of them incompressible, made from a fixed seed;
//   - mkmedia.exe extract of the same archive into an empty folder: the same
//     decoding and writing, without the wizard;
//   - for the breakdown: setup.exe /B of a medium with nothing to install
//     (what the wizard itself costs: start, pages, end) and mkmedia.exe
//     --help (what starting and ending a program costs).
// The three alternate, round after round; the figures are medians.
//   install_bench BIN_DIR WORK_DIR   (WINEPREFIX and DISPLAY set)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kRounds = 11;
const int kFiles = 32;
const size_t kFileSize = 2 * 1024 * 1024;
const char kWine[] = "/usr/lib/wine/wine64";

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The path as a Windows program under Wine sees it (Z: is the Linux root).
std::string WinePath(const fs::path& path)
{
    std::string strPath = "Z:" + fs::absolute(path).string();
    std::replace(strPath.begin(), strPath.end(), '/', '\\');
    return strPath;
}

// Runs a program to its end; its wall time. Exits when it fails.
double Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    const auto tStart = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int nNull = open("/dev/null", O_RDWR);
        dup2(nNull, STDIN_FILENO);
        dup2(nNull, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
        std::fprintf(stderr, "install_bench: %s %s failed\n", args[0].c_str(), args.size() > 1 ? args[1].c_str() : "");
        std::exit(1);
    }
    return dSeconds;
}

// Text-like lines for three files of four, random bytes for the fourth.
void WriteFile(const fs::path& path, int nIndex, std::mt19937& random)
{
    std::string strData;
    strData.reserve(kFileSize + 64);
    while (strData.size() < kFileSize) {
        if (nIndex % 4 == 3)
            strData += static_cast<char>(random());
        else
            strData += "line " + std::to_string(random() % 100000) + " of the plug-in, part " +
                       std::to_string(random() % 64) + "\r\n";
    }
    std::ofstream(path, std::ios::binary).write(strData.data(), static_cast<std::streamsize>(kFileSize));
}

// The 64 MB medium, and one with nothing to install.
void MakeMedia(const fs::path& binDir, const fs::path& work)
{
    fs::remove_all(work);
    fs::create_directories(work / "files");
    std::mt19937 random(1997);
    std::ofstream manifest(work / "manifest.ini");
    manifest << "[medium]\nsetup = " << WinePath(binDir / "setup.exe") << "\n\n"
             << "[destinations]\n0 = Velmopi | -1 |\n\n"
             << "[groups]\nProgram = Program files | | 1 | 1 | 1\n\n"
             << "[archive DATA.Z01]\ngroup = Program\n";
    for (int i = 0; i < kFiles; ++i) {
        const std::string strName = "file" + std::to_string(i) + ".bin";
        WriteFile(work / "files" / strName, i, random);
        manifest << "member = files/" << strName << " | 0\n";
    }
    manifest.close();
    Run({kWine, (binDir / "mkmedia.exe").string(), "build", "--quiet", WinePath(work / "manifest.ini"),
         WinePath(work / "medium")});

    fs::create_directories(work / "empty");
    std::ofstream(work / "empty" / "setup.ini") << "[destinations]\r\n0=Velmopi\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszPrefix = std::getenv("WINEPREFIX");
    if (argc != 3 || pszPrefix == nullptr) {
        std::fprintf(stderr, "usage: install_bench BIN_DIR WORK_DIR (in a Wine session)\n");
        return 2;
    }
    const fs::path binDir = fs::absolute(argv[1]);
    const fs::path work = fs::absolute(argv[2]);
    MakeMedia(binDir, work);

    const fs::path installed = fs::path(pszPrefix) / "drive_c" / "Program Files" / "Netscape";
    const fs::path log = fs::path(pszPrefix) / "drive_c" / "windows" / "Velmopi.log";
    const std::string strSetup = (work / "medium" / "setup.exe").string();
    std::vector<double> install, extract, wizard, start;
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        // Every install starts on a machine without the product.
        fs::remove_all(installed);
        fs::remove(log);
        install.push_back(Run({kWine, strSetup, "/B"}));

        fs::remove_all(work / "extracted");
        extract.push_back(Run({kWine, (binDir / "mkmedia.exe").string(), "extract", "--quiet",
                               WinePath(work / "medium" / "DATA.Z01"), WinePath(work / "extracted")}));

        fs::remove_all(installed);
        fs::remove(log);
        wizard.push_back(Run({kWine, strSetup, "/B", "/D:" + WinePath(work / "empty")}));
        start.push_back(Run({kWine, (binDir / "mkmedia.exe").string(), "--help"}));
    }
    std::printf("64 MB medium, %d files of 2 MB (a quarter incompressible), medians of %d rounds:\n", kFiles,
                kRounds);
    std::printf("  setup.exe /B                %6.3f s\n", Median(install));
    std::printf("  mkmedia.exe extract         %6.3f s\n", Median(extract));
    std::printf("  setup.exe /B, nothing to do %6.3f s (the wizard alone)\n", Median(wizard));
    std::printf("  mkmedia.exe --help          %6.3f s (a program's start and end)\n", Median(start));
    std::printf("  ratio install / extract: %.2f (target <= 1.15)\n", Median(install) / Median(extract));
    std::printf("  ratio of the copy alone, (install - wizard) / (extract - start): %.2f\n",
                (Median(install) - Median(wizard)) / (Median(extract) - Median(start)));
    fs::remove_all(work);
    return 0;
}
