/*
 * Gives each test its own scratch directory under the system temp directory, runs the mkmedia
 * executable that sits beside the test binary with its output sent to files there, and reads files
 * back as raw bytes. SetUp creates the directory and TearDown removes it, so every path a test
 * builds through PathOf lives and dies with that one test.
 */
#include "MkmediaFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string ProgramPath()
{
#ifdef _WIN32
    char szPath[MAX_PATH];
    // The executable's own full path; its folder is where the build puts mkmedia.exe.
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return (fs::path(szPath).parent_path() / "mkmedia.exe").string();
#else
    // The link /proc/self/exe resolves to the running test binary, and mkmedia is expected in the
    // same folder.
    return (fs::read_symlink("/proc/self/exe").parent_path() / "mkmedia").string();
#endif
}

} // namespace

CBytes RandomBytes(size_t nSize, unsigned nSeed)
{
    // A fixed seed gives the same bytes on every call, so a test can regenerate them to compare
    // instead of keeping a copy; each byte takes the low 8 bits of one draw.
    std::mt19937 random(nSeed);
    CBytes bytes(nSize);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

CBytes TextBytes(const std::string& str)
{
    return CBytes(str.begin(), str.end());
}

void MkmediaTest::SetUp()
{
    // Seeded from random_device so that separate test runs pick different directory names.
    std::mt19937 random(std::random_device{}());
    m_dir = fs::temp_directory_path() / ("mkmedia-test-" + std::to_string(random()));
    fs::create_directories(m_dir);
}

void MkmediaTest::TearDown()
{
    std::error_code error;
    // Owner write permission is added to every entry first so that read-only files do not block
    // remove_all; the error_code overloads keep TearDown from throwing.
    for (const auto& entry : fs::recursive_directory_iterator(m_dir, error))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, error);
    fs::remove_all(m_dir, error);
}

std::string MkmediaTest::Write(const std::string& strName, const CBytes& bytes) const
{
    // Parent folders such as in/ are created on demand, and an existing file is truncated, which
    // lets a test overwrite an archive in place.
    fs::create_directories(fs::u8path(PathOf(strName)).parent_path());
    std::ofstream out(fs::u8path(PathOf(strName)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return PathOf(strName);
}

CBytes MkmediaTest::Read(const std::string& strPath) const
{
    std::ifstream in(fs::u8path(strPath), std::ios::binary);
    return CBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string MkmediaTest::ReadText(const std::string& strPath) const
{
    CBytes bytes = Read(strPath);
    return std::string(bytes.begin(), bytes.end());
}

CRunResult MkmediaTest::Run(const std::string& strArgs)
{
    // stdout and stderr go to fixed files in the scratch directory, so each Run overwrites what
    // the previous one printed.
    std::string strCommand = "\"" + ProgramPath() + "\" " + strArgs + " >\"" + PathOf("stdout.txt") + "\" 2>\"" +
                             PathOf("stderr.txt") + "\"";
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a line that starts with one.
    int nStatus = std::system(("\"" + strCommand + "\"").c_str());
#else
    int nStatus = std::system(strCommand.c_str());
    // On POSIX std::system returns a wait status; only a normal exit yields the program's code,
    // and death by a signal becomes -1.
    nStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
#endif
    return {nStatus, ReadText(PathOf("stdout.txt")), ReadText(PathOf("stderr.txt"))};
}
