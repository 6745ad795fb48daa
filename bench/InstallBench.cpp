// The unattended install against two peer installers, all under the same
// Wine session (see install.sh). For each shape of payload:
//   - setup.exe /B of our medium (one archive, every file in destination 0),
//     for each build of ours named on the command line (old against new);
//   - mkmedia.exe extract of the same archive into an empty folder: the same
//     decoding and writing, without the wizard;
//   - an NSIS installer of the same files (zlib, one stream per file, like
//     our archive), run with /S into an empty folder;
//   - an MSI package of the same files (one component per file, one embedded
//     cabinet, built by wixl), installed by msiexec /i /qn into a folder of
//     the prefix and removed again by msiexec /x after each round;
//   - for reference, raw zlib inflate of the same files in this process
//     (native, in memory, no process start, no writing);
//   - the floor under a windowed program: setup.exe /B of a medium with
//     nothing to install (start, pages, end) and mkmedia.exe --help (a bare
//     program's start and end).
// They alternate, round after round; the figures are medians. In the first
// round of a shape every install's files are compared with the originals,
// outside the timing. Peak memory is the kernel's high-water mark of each
// process's resident set (the VmHWM of /proc, as wait4 reports it once the
// process has ended; this process gives its freed heap back before each
// start, as the high-water mark counts what it holds at the fork). Where the many-file shapes both ran, the end shows how
// each program's time grows with the number of files.
//   install_bench BIN_DIR WORK_DIR [--ours LABEL=SETUP_EXE]... [--shapes NAME,...] [--rounds N]
//   (WINEPREFIX and DISPLAY set, makensis and wixl on PATH)
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

const char kWine[] = "/usr/lib/wine/wine64";

struct Shape
{
    const char* pszName;  // as --shapes takes it
    const char* pszTitle; // as the report shows it
    int nFiles;
    size_t nFileSize;
    int nRounds; // unless --rounds says otherwise
};

// The many-file shapes measure the cost per file and how it grows; the
// 64 MB ones the cost per byte; one small file the fixed cost of a run; one
// member of 1 MB against one of 64 MB that memory does not grow with a file.
const Shape kShapes[] = {
    {"files-2000", "2,000 files of 8 KB (16 MB)", 2000, 8u << 10, 5},
    {"files-8000", "8,000 files of 8 KB (64 MB)", 8000, 8u << 10, 3},
    {"mb64-32", "64 MB in 32 files of 2 MB", 32, 2u << 20, 11},
    {"mb64-4", "64 MB in 4 files of 16 MB", 4, 16u << 20, 3},
    {"one-small", "one file of 10 bytes", 1, 10, 11},
    {"mb1-1", "one file of 1 MB", 1, 1u << 20, 7},
    {"mb64-1", "one file of 64 MB", 1, 64u << 20, 5},
};

// One setup.exe of ours under test.
struct Build
{
    std::string strLabel;
    fs::path setup;
};

struct Options
{
    fs::path binDir;
    fs::path work;
    std::vector<Build> builds;
    std::vector<const Shape*> shapes;
    int nRounds = 0; // 0: each shape's own
};

[[noreturn]] void Fail(const std::string& strMessage)
{
    std::fprintf(stderr, "install_bench: %s\n", strMessage.c_str());
    std::exit(1);
}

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
    // A child's peak memory begins with what this process holds at the
    // fork: the heap freed since comparing and inflating 64 MB files goes
    // back to the system first, or it would be counted as the child's.
    malloc_trim(0);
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
        if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
            Fail(args[1] + " " + (args.size() > 2 ? args[2] : "") + " failed");
    }

    double Seconds() const { return Median(seconds); }
};

// Runs a program that is not measured (building and removing the peers).
void RunUntimed(const std::vector<std::string>& args)
{
    ::Measure().Run(args);
}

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

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every file of the payload is in DIR with the same bytes, and nothing else.
void CheckInstalled(const char* pszWho, const fs::path& dir, const fs::path& original)
{
    size_t nInstalled = 0;
    if (fs::is_directory(dir))
        nInstalled = static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    size_t nOriginal = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(original)) {
        ++nOriginal;
        const fs::path installed = dir / entry.path().filename();
        if (!fs::exists(installed) || ReadFile(installed) != ReadFile(entry.path()))
            Fail(std::string(pszWho) + ": " + installed.string() + " is missing or differs");
    }
    if (nInstalled != nOriginal)
        Fail(std::string(pszWho) + ": " + std::to_string(nInstalled) + " files in " + dir.string() + ", not " +
             std::to_string(nOriginal));
}

// The files of a shape, and every medium made of them:
//   WORK/files      the payload
//   WORK/medium     our medium (setup.ini and one archive DATA.Z01)
//   WORK/empty      a medium with nothing to install
//   WORK/peer.exe   the NSIS installer
//   WORK/peer.msi   the MSI package
//   WORK/zlib       the files compressed by zlib at the default level, for
//                   the raw inflate; kept on disk so that this process stays
//                   small, since a child counts what its parent holds at the
//                   fork into its own peak memory
void MakeMedia(const Shape& shape, const fs::path& mkmedia, const fs::path& work)
{
    fs::remove_all(work);
    fs::create_directories(work / "files");
    fs::create_directories(work / "zlib");
    std::mt19937 random(1997);
    std::ofstream manifest(work / "manifest.ini");
    manifest << "[medium]\nsetup = " << WinePath(mkmedia.parent_path() / "setup.exe") << "\n\n"
             << "[destinations]\n0 = Velmopi | -1 |\n\n"
             << "[groups]\nProgram = Program files | | 1 | 1 | 1\n\n"
             << "[archive DATA.Z01]\ngroup = Program\n";
    // No two files are alike, so makensis's search for data it already holds
    // would only slow the building (the installer comes out the same).
    std::ofstream nsis(work / "peer.nsi");
    nsis << "Unicode true\nTarget amd64-unicode\nSetCompressor zlib\nSetDatablockOptimize off\n"
         << "RequestExecutionLevel user\n"
         << "Name \"Velmopi\"\nOutFile \"peer.exe\"\nInstallDir \"C:\\Velmopi-nsis\"\n"
         << "Section\nSetOutPath \"$INSTDIR\"\n";
    // The folder comes from the command line (INSTALLDIR); the component
    // GUIDs wixl derives from the file paths.
    std::ofstream wix(work / "peer.wxs");
    std::ostringstream features;
    wix << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
        << "<Product Id=\"*\" Name=\"Velmopi\" Language=\"1033\" Version=\"1.0.0\" Manufacturer=\"Velmo\""
        << " UpgradeCode=\"6d1f3c57-2a0e-4b8e-9d0a-4f3e7c1b2a90\">\n"
        << "<Package InstallerVersion=\"200\" Compressed=\"yes\" InstallScope=\"perMachine\"/>\n"
        << "<Media Id=\"1\" Cabinet=\"files.cab\" EmbedCab=\"yes\"/>\n"
        << "<Directory Id=\"TARGETDIR\" Name=\"SourceDir\">\n<Directory Id=\"INSTALLDIR\" Name=\"Velmopi\">\n";
    for (int i = 0; i < shape.nFiles; ++i) {
        const std::string strName = "file" + std::to_string(i) + ".bin";
        const std::string strData = MakeFileData(i, shape.nFileSize, random);
        std::ofstream(work / "files" / strName, std::ios::binary)
            .write(strData.data(), static_cast<std::streamsize>(strData.size()));
        manifest << "member = files/" << strName << " | 0\n";
        nsis << "File \"files/" << strName << "\"\n";
        wix << "<Component Id=\"c" << i << "\" Guid=\"*\"><File Id=\"f" << i << "\" Name=\"" << strName
            << "\" Source=\"files/" << strName << "\" KeyPath=\"yes\"/></Component>\n";
        features << "<ComponentRef Id=\"c" << i << "\"/>\n";

        uLongf nCompressed = compressBound(static_cast<uLong>(strData.size()));
        std::string strCompressed(nCompressed, '\0');
        compress2(reinterpret_cast<Bytef*>(&strCompressed[0]), &nCompressed,
                  reinterpret_cast<const Bytef*>(strData.data()), static_cast<uLong>(strData.size()),
                  Z_DEFAULT_COMPRESSION);
        std::ofstream(work / "zlib" / strName, std::ios::binary)
            .write(strCompressed.data(), static_cast<std::streamsize>(nCompressed));
    }
    nsis << "SectionEnd\n";
    wix << "</Directory>\n</Directory>\n<Feature Id=\"Main\" Level=\"1\">\n"
        << features.str() << "</Feature>\n</Product>\n</Wix>\n";
    manifest.close();
    nsis.close();
    wix.close();

    RunUntimed({kWine, mkmedia.string(), "build", "--quiet", WinePath(work / "manifest.ini"),
                WinePath(work / "medium")});
    const std::string strPeers = "cd '" + work.string() + "' && makensis -V1 peer.nsi >/dev/null" +
                                 " && wixl -a x64 -o peer.msi peer.wxs";
    if (std::system(strPeers.c_str()) != 0)
        Fail("building the peers failed: " + strPeers);

    fs::create_directories(work / "empty");
    std::ofstream(work / "empty" / "setup.ini") << "[destinations]\r\n0=Velmopi\r\n";
}

// Inflates every file of WORK/zlib; the time of the inflating alone.
double InflateAll(const fs::path& work, size_t nFileSize)
{
    std::vector<std::string> compressed;
    for (const fs::directory_entry& entry : fs::directory_iterator(work / "zlib"))
        compressed.push_back(ReadFile(entry.path()));
    std::vector<Bytef> output(nFileSize);
    const auto tStart = std::chrono::steady_clock::now();
    for (const std::string& strCompressed : compressed) {
        uLongf nOut = static_cast<uLongf>(output.size());
        if (uncompress(output.data(), &nOut, reinterpret_cast<const Bytef*>(strCompressed.data()),
                       static_cast<uLong>(strCompressed.size())) != Z_OK ||
            nOut != nFileSize)
            Fail("inflate failed");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
}

// The medians of one shape, kept for the growth between shapes.
struct ShapeResult
{
    const Shape* pShape;
    std::vector<double> ours; // per build
    double extract;
    double nsis;
    double msi;
};

class CBench
{
public:
    CBench(const Options& options, const fs::path& prefix)
        : m_options(options), m_mkmedia(options.binDir / "mkmedia.exe"),
          m_oursInstalled(prefix / "drive_c" / "Program Files" / "Netscape"),
          m_oursFolder(m_oursInstalled / "Navigator" / "Program" / "plugins" / "Velmopi"),
          m_log(prefix / "drive_c" / "windows" / "Velmopi.log"), m_nsisInstalled(prefix / "drive_c" / "Velmopi-nsis"),
          m_msiInstalled(prefix / "drive_c" / "Velmopi-msi"),
          m_msiexec(prefix / "drive_c" / "windows" / "system32" / "msiexec.exe")
    {
    }

    ShapeResult Measure(const Shape& shape)
    {
        const int nRounds = m_options.nRounds > 0 ? m_options.nRounds : shape.nRounds;
        const fs::path& work = m_options.work;
        MakeMedia(shape, m_mkmedia, work);
        const size_t nBuilds = m_options.builds.size();
        std::vector<::Measure> ours(nBuilds), wizard(nBuilds);
        ::Measure extract, nsis, msi, start;
        std::vector<double> inflate;
        const std::string strMedium = "/D:" + WinePath(work / "medium");
        const std::string strEmpty = "/D:" + WinePath(work / "empty");
        const std::string strPackage = WinePath(work / "peer.msi");
        const std::string strMsiFolder = "INSTALLDIR=C:\\" + m_msiInstalled.filename().string();
        for (int nRound = 0; nRound < nRounds; ++nRound) {
            const bool bCheck = nRound == 0;
            // Every install starts on a machine without the product; the
            // builds of ours take turns at going first.
            for (size_t n = 0; n < nBuilds; ++n) {
                const size_t nBuild = (n + static_cast<size_t>(nRound)) % nBuilds;
                ForgetOurs();
                ours[nBuild].Run({kWine, m_options.builds[nBuild].setup.string(), "/B", strMedium});
                if (bCheck)
                    CheckInstalled(m_options.builds[nBuild].strLabel.c_str(), m_oursFolder, work / "files");
            }

            fs::remove_all(work / "extracted");
            extract.Run({kWine, m_mkmedia.string(), "extract", "--quiet", WinePath(work / "medium" / "DATA.Z01"),
                         WinePath(work / "extracted")});
            if (bCheck)
                CheckInstalled("mkmedia extract", work / "extracted", work / "files");

            fs::remove_all(m_nsisInstalled);
            nsis.Run({kWine, (work / "peer.exe").string(), "/S"});
            if (bCheck)
                CheckInstalled("NSIS", m_nsisInstalled, work / "files");

            msi.Run({kWine, m_msiexec.string(), "/i", strPackage, "/qn", strMsiFolder});
            if (bCheck)
                CheckInstalled("MSI", m_msiInstalled, work / "files");
            // Removed as msiexec removes it, so that the next round installs
            // afresh instead of finding the product there; the removal is
            // told the folder again, as the package does not keep it.
            RunUntimed({kWine, m_msiexec.string(), "/x", strPackage, "/qn", strMsiFolder});
            if (fs::exists(m_msiInstalled))
                Fail("msiexec /x left " + m_msiInstalled.string());

            inflate.push_back(InflateAll(work, shape.nFileSize));

            for (size_t nBuild = 0; nBuild < nBuilds; ++nBuild) {
                ForgetOurs();
                wizard[nBuild].Run({kWine, m_options.builds[nBuild].setup.string(), "/B", strEmpty});
            }
            start.Run({kWine, m_mkmedia.string(), "--help"});
        }
        ForgetOurs();
        fs::remove_all(m_nsisInstalled);
        fs::remove_all(work);

        std::printf("%s, three text-like to one random, medians of %d rounds:\n", shape.pszTitle, nRounds);
        std::printf("                                         time  peak memory\n");
        for (size_t nBuild = 0; nBuild < nBuilds; ++nBuild)
            Print(("setup.exe /B (" + m_options.builds[nBuild].strLabel + ")").c_str(), ours[nBuild]);
        Print("mkmedia.exe extract", extract);
        Print("NSIS installer /S", nsis);
        Print("MSI package, msiexec /qn", msi);
        std::printf("  %-36s %7.3f s  (native, in memory)\n", "raw zlib inflate", Median(inflate));
        for (size_t nBuild = 0; nBuild < nBuilds; ++nBuild)
            Print(("setup.exe /B, nothing to do (" + m_options.builds[nBuild].strLabel + ")").c_str(),
                  wizard[nBuild]);
        Print("mkmedia.exe --help", start);
        for (size_t nBuild = 0; nBuild < nBuilds; ++nBuild) {
            const Build& build = m_options.builds[nBuild];
            const double dOurs = ours[nBuild].Seconds();
            std::printf("  %s:\n", build.strLabel.c_str());
            std::printf("    NSIS / ours:    %.2f (target >= 1.0, aim 1.5)\n", nsis.Seconds() / dOurs);
            std::printf("    MSI / ours:     %.2f (target >= 1.0)\n", msi.Seconds() / dOurs);
            std::printf("    ours / extract: %.2f\n", dOurs / extract.Seconds());
            std::printf("    the copy alone, (ours - nothing to do) / (extract - bare start): %.2f\n",
                        (dOurs - wizard[nBuild].Seconds()) / (extract.Seconds() - start.Seconds()));
            std::printf("    spread of ours: %.3f to %.3f s\n",
                        *std::min_element(ours[nBuild].seconds.begin(), ours[nBuild].seconds.end()),
                        *std::max_element(ours[nBuild].seconds.begin(), ours[nBuild].seconds.end()));
            if (nBuild > 0)
                std::printf("    %s / %s: %.2f\n", m_options.builds[0].strLabel.c_str(), build.strLabel.c_str(),
                            ours[0].Seconds() / dOurs);
        }
        std::printf("\n");
        std::fflush(stdout);

        ShapeResult result = {&shape, {}, extract.Seconds(), nsis.Seconds(), msi.Seconds()};
        for (const ::Measure& measure : ours)
            result.ours.push_back(measure.Seconds());
        return result;
    }

private:
    static void Print(const char* pszWhat, const ::Measure& measure)
    {
        std::printf("  %-36s %7.3f s  %5.1f MB\n", pszWhat, measure.Seconds(), Median(measure.peakMb));
    }

    void ForgetOurs() const
    {
        fs::remove_all(m_oursInstalled);
        fs::remove(m_log);
    }

    const Options& m_options;
    fs::path m_mkmedia;
    fs::path m_oursInstalled; // what a removal of ours resets
    fs::path m_oursFolder;    // destination 0 below it
    fs::path m_log;
    fs::path m_nsisInstalled;
    fs::path m_msiInstalled;
    // Named by its path: by its bare name Wine would start it through
    // start.exe, one more process that the peer would be charged for.
    fs::path m_msiexec;
};

// How each program's time grows from a shape to one of more files of the
// same size: the platform's lookups in a larger folder make every program
// grow faster than the number of files; ours should grow no faster than
// the peers.
void PrintGrowth(const ShapeResult& fewer, const ShapeResult& more, const std::vector<Build>& builds)
{
    const double dFactor = static_cast<double>(more.pShape->nFiles) / fewer.pShape->nFiles;
    const int nAdded = more.pShape->nFiles - fewer.pShape->nFiles;
    std::printf("From %d to %d files of the same size (%.0f times the files and bytes):\n", fewer.pShape->nFiles,
                more.pShape->nFiles, dFactor);
    std::printf("                                  %8d  %8d   growth  per added file\n", fewer.pShape->nFiles,
                more.pShape->nFiles);
    auto printRow = [&](const std::string& strWhat, double dFewer, double dMore) {
        std::printf("  %-30s %7.3f s %7.3f s  %6.2f  %8.2f ms\n", strWhat.c_str(), dFewer, dMore, dMore / dFewer,
                    1000.0 * (dMore - dFewer) / nAdded);
    };
    for (size_t nBuild = 0; nBuild < builds.size(); ++nBuild)
        printRow("setup.exe /B (" + builds[nBuild].strLabel + ")", fewer.ours[nBuild], more.ours[nBuild]);
    printRow("mkmedia.exe extract", fewer.extract, more.extract);
    printRow("NSIS installer /S", fewer.nsis, more.nsis);
    printRow("MSI package, msiexec /qn", fewer.msi, more.msi);
    for (size_t nBuild = 0; nBuild < builds.size(); ++nBuild) {
        const double dNsisFewer = fewer.nsis / fewer.ours[nBuild];
        const double dNsisMore = more.nsis / more.ours[nBuild];
        std::printf("  %s: NSIS / ours %.2f at %d files, %.2f at %d (target: no lower at %d); "
                    "MSI / ours %.2f and %.2f\n",
                    builds[nBuild].strLabel.c_str(), dNsisFewer, fewer.pShape->nFiles, dNsisMore,
                    more.pShape->nFiles, more.pShape->nFiles, fewer.msi / fewer.ours[nBuild],
                    more.msi / more.ours[nBuild]);
    }
    std::printf("\n");
}

std::vector<std::string> Split(const std::string& strList, char cSeparator)
{
    std::vector<std::string> parts;
    std::istringstream stream(strList);
    std::string strPart;
    while (std::getline(stream, strPart, cSeparator))
        parts.push_back(strPart);
    return parts;
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "usage: install_bench BIN_DIR WORK_DIR [--ours LABEL=SETUP_EXE]... "
                         "[--shapes NAME,...] [--rounds N]   (in a Wine session)\nshapes:");
    for (const Shape& shape : kShapes)
        std::fprintf(stderr, " %s", shape.pszName);
    std::fprintf(stderr, "\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv)
{
    if (argc < 3)
        Usage();
    Options options;
    options.binDir = fs::absolute(argv[1]);
    options.work = fs::absolute(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string strOption = argv[i];
        if (i + 1 == argc)
            Usage();
        const std::string strValue = argv[++i];
        if (strOption == "--ours") {
            const size_t nEquals = strValue.find('=');
            if (nEquals == std::string::npos || nEquals == 0)
                Usage();
            const fs::path setup = fs::absolute(strValue.substr(nEquals + 1));
            if (!fs::is_regular_file(setup))
                Fail("no such file: " + setup.string());
            options.builds.push_back({strValue.substr(0, nEquals), setup});
        } else if (strOption == "--shapes") {
            for (const std::string& strName : Split(strValue, ',')) {
                const auto found = std::find_if(std::begin(kShapes), std::end(kShapes),
                                                [&](const Shape& shape) { return strName == shape.pszName; });
                if (found == std::end(kShapes))
                    Usage();
                options.shapes.push_back(found);
            }
        } else if (strOption == "--rounds") {
            options.nRounds = std::atoi(strValue.c_str());
            if (options.nRounds < 1)
                Usage();
        } else {
            Usage();
        }
    }
    if (options.builds.empty())
        options.builds.push_back({"ours", options.binDir / "setup.exe"});
    if (options.shapes.empty())
        for (const Shape& shape : kShapes)
            options.shapes.push_back(&shape);
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszPrefix = std::getenv("WINEPREFIX");
    if (pszPrefix == nullptr)
        Usage();
    const Options options = ParseOptions(argc, argv);

    // On Windows the desktop is always there. Wine starts its desktop
    // process with the first window of a session and ends it a moment after
    // the last window has gone, so every setup.exe here would pay its start
    // (well over half a second); a program that keeps a window open keeps
    // the desktop, as a user's session would.
    const pid_t desktop = Start({kWine, "notepad.exe"});
    sleep(2);

    CBench bench(options, pszPrefix);
    std::vector<ShapeResult> results;
    for (const Shape* pShape : options.shapes)
        results.push_back(bench.Measure(*pShape));
    for (const ShapeResult& fewer : results)
        for (const ShapeResult& more : results)
            if (fewer.pShape->nFileSize == more.pShape->nFileSize && fewer.pShape->nFiles < more.pShape->nFiles)
                PrintGrowth(fewer, more, options.builds);

    kill(desktop, SIGTERM);
    waitpid(desktop, nullptr, 0);
    return 0;
}
