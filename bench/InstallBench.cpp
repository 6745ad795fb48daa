// The unattended install against two peers, all under the same Wine session
// (see install.sh):
//   - setup.exe /B of a 64 MB medium: 32 files of 2 MB in one archive, a
//     quarter of them incompressible, made from a fixed seed;
//   - mkmedia.exe extract of the same archive into an empty folder: the same
//     decoding and writing, without the wizard;
//   - an NSIS installer of the same files (zlib, one stream per file, like
//     our archive), run with /S into an empty folder;
//   - for reference, raw zlib inflate of the same files in this process
//     (native, in memory, no process start, no writing);
//   - for the breakdown: setup.exe /B of a medium with nothing to install
//     (what the wizard itself costs: start, pages, end) and mkmedia.exe
//     --help (what starting and ending a program costs).
// They alternate, round after round; the figures are medians. Peak memory is
// the kernel's high-water mark of each process's resident set (the VmHWM of
// /proc, as wait4 reports it once the process has ended), for this payload
// and for one of four 16 MB files, to show that it does not grow with the
// size of a file.
//   install_bench BIN_DIR WORK_DIR   (WINEPREFIX and DISPLAY set, makensis on PATH)
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

const int kRounds = 11;
const int kLargeRounds = 3;
const char kWine[] = "/usr/lib/wine/wine64";

struct Payload
{
    const char* pszName;
    int nFiles;
    size_t nFileSize;
};

const Payload kSmallFiles = {"64 MB in 32 files of 2 MB", 32, 2u << 20};
const Payload kLargeFiles = {"64 MB in 4 files of 16 MB", 4, 16u << 20};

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

pid_t Start(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int nNull = open("/dev/null", O_RDWR);
        dup2(nNull, STDIN_FILENO);
        dup2(nNull, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

struct Measure
{
    std::vector<double> seconds;
    std::vector<double> peakMb;

    // Runs a program to its end and records its wall time and peak memory.
    // Exits when it fails.
    void Run(const std::vector<std::string>& args)
    {
        const auto tStart = std::chrono::steady_clock::now();
        const pid_t pid = Start(args);
        int nStatus = 0;
        struct rusage usage = {};
        wait4(pid, &nStatus, 0, &usage);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count());
        peakMb.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
        if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
            std::fprintf(stderr, "install_bench: %s %s failed\n", args[1].c_str(),
                         args.size() > 2 ? args[2].c_str() : "");
            std::exit(1);
        }
    }
};

// Text-like lines for three files of four, random bytes for the fourth.
std::string MakeFileData(int nIndex, size_t nSize, std::mt19937& random)
{
    std::string strData;
    strData.reserve(nSize + 64);
    while (strData.size() < nSize) {
        if (nIndex % 4 == 3)
            strData += static_cast<char>(random());
        else
            strData += "line " + std::to_string(random() % 100000) + " of the plug-in, part " +
                       std::to_string(random() % 64) + "\r\n";
    }
    strData.resize(nSize);
    return strData;
}

// The payload's files, our medium of them, an NSIS installer of them (zlib,
// each file a stream of its own), and a medium with nothing to install.
// The files compressed by zlib at the default level, for the raw inflate, go
// to WORK/zlib: this process stays small, since a child it starts counts
// what it holds at the fork into its own peak memory.
void MakeMedia(const Payload& payload, const fs::path& binDir, const fs::path& work)
{
    fs::remove_all(work);
    fs::create_directories(work / "files");
    std::mt19937 random(1997);
    std::ofstream manifest(work / "manifest.ini");
    manifest << "[medium]\nsetup = " << WinePath(binDir / "setup.exe") << "\n\n"
             << "[destinations]\n0 = Velmopi | -1 |\n\n"
             << "[groups]\nProgram = Program files | | 1 | 1 | 1\n\n"
             << "[archive DATA.Z01]\ngroup = Program\n";
    std::ofstream script(work / "peer.nsi");
    script << "Unicode true\nTarget amd64-unicode\nSetCompressor zlib\nRequestExecutionLevel user\n"
           << "Name \"Velmopi\"\nOutFile \"peer-setup.exe\"\nInstallDir \"C:\\Velmopi-peer\"\n"
           << "Section\nSetOutPath \"$INSTDIR\"\n";
    fs::create_directories(work / "zlib");
    for (int i = 0; i < payload.nFiles; ++i) {
        const std::string strName = "file" + std::to_string(i) + ".bin";
        const std::string strData = MakeFileData(i, payload.nFileSize, random);
        std::ofstream(work / "files" / strName, std::ios::binary)
            .write(strData.data(), static_cast<std::streamsize>(strData.size()));
        manifest << "member = files/" << strName << " | 0\n";
        script << "File \"files/" << strName << "\"\n";

        uLongf nCompressed = compressBound(static_cast<uLong>(strData.size()));
        std::string strCompressed(nCompressed, '\0');
        compress2(reinterpret_cast<Bytef*>(&strCompressed[0]), &nCompressed,
                  reinterpret_cast<const Bytef*>(strData.data()), static_cast<uLong>(strData.size()),
                  Z_DEFAULT_COMPRESSION);
        std::ofstream(work / "zlib" / strName, std::ios::binary)
            .write(strCompressed.data(), static_cast<std::streamsize>(nCompressed));
    }
    script << "SectionEnd\n";
    manifest.close();
    script.close();
    Measure build;
    build.Run({kWine, (binDir / "mkmedia.exe").string(), "build", "--quiet", WinePath(work / "manifest.ini"),
               WinePath(work / "medium")});
    const std::string strCommand = "cd '" + work.string() + "' && makensis -V1 peer.nsi >/dev/null";
    if (std::system(strCommand.c_str()) != 0) {
        std::fprintf(stderr, "install_bench: makensis failed\n");
        std::exit(1);
    }

    fs::create_directories(work / "empty");
    std::ofstream(work / "empty" / "setup.ini") << "[destinations]\r\n0=Velmopi\r\n";
}

// Inflates every file of WORK/zlib; the time of the inflating alone.
double InflateAll(const fs::path& work, size_t nFileSize)
{
    std::vector<std::string> compressed;
    for (const fs::directory_entry& entry : fs::directory_iterator(work / "zlib")) {
        std::ifstream file(entry.path(), std::ios::binary);
        compressed.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<Bytef> output(nFileSize);
    const auto tStart = std::chrono::steady_clock::now();
    for (const std::string& strCompressed : compressed) {
        uLongf nOut = static_cast<uLongf>(output.size());
        if (uncompress(output.data(), &nOut, reinterpret_cast<const Bytef*>(strCompressed.data()),
                       static_cast<uLong>(strCompressed.size())) != Z_OK ||
            nOut != nFileSize) {
            std::fprintf(stderr, "install_bench: inflate failed\n");
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
}

class CBench
{
public:
    CBench(const fs::path& binDir, const fs::path& work, const fs::path& prefix)
        : m_binDir(binDir), m_work(work), m_installed(prefix / "drive_c" / "Program Files" / "Netscape"),
          m_peerInstalled(prefix / "drive_c" / "Velmopi-peer"), m_log(prefix / "drive_c" / "windows" / "Velmopi.log")
    {
    }

    void Measure(const Payload& payload, int nRounds)
    {
        MakeMedia(payload, m_binDir, m_work);
        ::Measure install, extract, peer, wizard, start;
        std::vector<double> inflate;
        const std::string strSetup = (m_work / "medium" / "setup.exe").string();
        const std::string strMkmedia = (m_binDir / "mkmedia.exe").string();
        for (int nRound = 0; nRound < nRounds; ++nRound) {
            // Every install starts on a machine without the product.
            ForgetInstall();
            install.Run({kWine, strSetup, "/B"});

            fs::remove_all(m_work / "extracted");
            extract.Run({kWine, strMkmedia, "extract", "--quiet", WinePath(m_work / "medium" / "DATA.Z01"),
                         WinePath(m_work / "extracted")});

            fs::remove_all(m_peerInstalled);
            peer.Run({kWine, (m_work / "peer-setup.exe").string(), "/S"});

            inflate.push_back(InflateAll(m_work, payload.nFileSize));

            ForgetInstall();
            wizard.Run({kWine, strSetup, "/B", "/D:" + WinePath(m_work / "empty")});
            start.Run({kWine, strMkmedia, "--help"});
        }
        ForgetInstall();
        fs::remove_all(m_peerInstalled);
        fs::remove_all(m_work);

        std::printf("%s (a quarter incompressible), medians of %d rounds:\n", payload.pszName, nRounds);
        std::printf("                                time  peak memory\n");
        Print("setup.exe /B", install);
        Print("mkmedia.exe extract", extract);
        Print("NSIS installer /S", peer);
        std::printf("  %-28s %6.3f s  (native, in memory)\n", "raw zlib inflate", Median(inflate));
        Print("setup.exe /B, nothing to do", wizard);
        Print("mkmedia.exe --help", start);
        std::printf("  ratio install / extract: %.2f (target <= 1.15)\n",
                    Median(install.seconds) / Median(extract.seconds));
        std::printf("  ratio NSIS / install:    %.2f (target >= 1.5)\n",
                    Median(peer.seconds) / Median(install.seconds));
        std::printf("  the copy alone, (install - wizard) / (extract - start): %.2f\n",
                    (Median(install.seconds) - Median(wizard.seconds)) /
                        (Median(extract.seconds) - Median(start.seconds)));
        std::printf("  spread of the install's times: %.3f to %.3f s\n\n",
                    *std::min_element(install.seconds.begin(), install.seconds.end()),
                    *std::max_element(install.seconds.begin(), install.seconds.end()));
    }

private:
    static void Print(const char* pszWhat, const ::Measure& measure)
    {
        std::printf("  %-28s %6.3f s  %5.1f MB\n", pszWhat, Median(measure.seconds), Median(measure.peakMb));
    }

    void ForgetInstall() const
    {
        fs::remove_all(m_installed);
        fs::remove(m_log);
    }

    fs::path m_binDir;
    fs::path m_work;
    fs::path m_installed;
    fs::path m_peerInstalled;
    fs::path m_log;
};

} // namespace

int main(int argc, char** argv)
{
    const char* pszPrefix = std::getenv("WINEPREFIX");
    if (argc != 3 || pszPrefix == nullptr) {
        std::fprintf(stderr, "usage: install_bench BIN_DIR WORK_DIR (in a Wine session)\n");
        return 2;
    }
    // On Windows the desktop is always there. Wine starts its desktop
    // process with the first window of a session and ends it a moment after
    // the last window has gone, so every setup.exe here would pay its start
    // (well over half a second); a program that keeps a window open keeps
    // the desktop, as a user's session would.
    const pid_t desktop = Start({kWine, "notepad.exe"});
    sleep(2);

    CBench bench(fs::absolute(argv[1]), fs::absolute(argv[2]), pszPrefix);
    bench.Measure(kSmallFiles, kRounds);
    bench.Measure(kLargeFiles, kLargeRounds);

    kill(desktop, SIGTERM);
    waitpid(desktop, nullptr, 0);
    return 0;
}
