// What a careful user's machine can put where the program expects its own files: each case must
// be refused as the usual missing or bad file, and never make a reader wait. Every case runs under
// a time limit, so a reader that blocks fails the suite instead of stalling it.

#include "device/firmware/KM_HID_Firmware_Support.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Config.h"
#include "device/settings/KM_Firmware_Key.h"
#include "device/settings/KM_Log.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "platform/os/SystemFolders.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The program's maker folder lives in a home of the test's own.
class TemporaryHome : public ::testing::Environment
{
public:
    // A fresh folder becomes HOME before any case runs, so the maker folder and its files resolve
    // inside it.
    void SetUp() override
    {
        home_ = std::make_unique<qxtest::TempFolder>();
        setenv("HOME", home_->path().c_str(), 1);
    }
    void TearDown() override { home_.reset(); }

private:
    std::unique_ptr<qxtest::TempFolder> home_;
};
[[maybe_unused]] const auto* const temporaryHome = ::testing::AddGlobalTestEnvironment(new TemporaryHome);

// Asks the shared KM_Paths for the maker folder and appends the name. The buffer starts zeroed, so
// if the call writes nothing the result is "/" followed by the name.
std::string makerPath(const char* name)
{
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(folder, kPathCapacity);
    return std::string(folder) + "/" + name;
}

// A case that hangs cannot be undone, so the whole program ends with the failure.
bool within(std::chrono::seconds limit, const std::function<bool()>& check, const char* name)
{
    // The check runs on a detached thread so that a blocked read cannot hold this thread. If the
    // check throws, result.get rethrows the exception here.
    std::packaged_task<bool()> task(check);
    std::future<bool> result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(limit) == std::future_status::ready)
        return result.get();
    std::fprintf(stderr, "%s: still waiting after %llds\n", name, static_cast<long long>(limit.count()));
    std::fflush(stderr);
    // A detached thread that is stuck cannot be stopped or joined, so _Exit ends the process
    // without running destructors or exit handlers.
    std::_Exit(1);
}

bool makeFifo(const std::string& path)
{
    // mode 0600 limits the pipe to the owner. The call fails if the path already exists, and the
    // cases then fail through their && chains.
    return mkfifo(path.c_str(), 0600) == 0;
}

std::string firmwareText(int address, int bytes)
{
    // The data records fill the given number of bytes from the address with one fill byte, and are
    // followed by an end record.
    return qxtest::hexDataRecords(address, std::vector<std::uint8_t>(static_cast<std::size_t>(bytes), 0x5A)) +
           qxtest::hexEndRecord();
}

constexpr int kCodeSize = 0x1000;

int readFirmware(const std::string& path)
{
    KM_HID_Firmware_Support support;
    // A code size of 0x1000 sets the limit that the size cases push against. On success the read
    // returns the number of data bytes, 16 in the control test.
    support.codeSize = kCodeSize;
    support.blockSize = 256;
    return support.read_intel_hex_enc(path.c_str());
}

bool firmwareRefusedAsBad(const qxtest::TempFolder& folder, int address, int bytes)
{
    const std::string path = folder / "firmware.hex";
    // The text is enciphered with the current key, so only the size check is left to refuse it.
    // The case holds only if the write succeeds and the read returns readBadFile.
    return qxtest::writeFile(path,
                             qxtest::encipher(firmwareText(address, bytes), KM_Firmware_Key::current())) &&
           readFirmware(path) == KM_HID_Firmware_Support::readBadFile;
}

bool configKeepsItsDefaults()
{
    // The default is set first so that a value left by another case cannot decide the result.
    // readConfig must then leave it unchanged.
    KM_Config::get()->setNoteNaming(KM_Config::defaultNoteNaming);
    readConfig();
    return KM_Config::get()->getNoteNaming() == KM_Config::defaultNoteNaming;
}

bool snapshotMissing(const std::string& path)
{
    PresetHandler handler;
    return handler.loadPresetFromFile(path.c_str(), nullptr) == kSnapshotMissing;
}

// A home folder (made, in folders of legal name length) whose maker folder's path is `makerLength` long.
std::string homeWithMakerPathOf(const qxtest::TempFolder& folder, std::size_t makerLength)
{
    // strlen("/.Kelmora") is 9. A maker path of kPathCapacity - 8 characters therefore needs a
    // home of kPathCapacity - 17 characters.
    const std::size_t homeLength = makerLength - std::strlen("/.Kelmora");
    std::string home = folder.path();
    while (home.size() < homeLength)
        home += "/" + std::string(std::min<std::size_t>(200, homeLength - home.size() - 1), 'h');
    std::filesystem::create_directories(home);
    return home;
}

// What the log writes and says on standard error with HOME at home.
std::string writeLogUnder(const std::string& home)
{
    // HOME holds the long path only for this scope. The KM_Paths built next reads it.
    const qxtest::ScopedEnv homeVariable("HOME", home.c_str());
    KM_Paths paths;
    // The clock always returns 0, so the log's time stamps do not depend on when the case runs.
    KM_Log log(paths, [] { return std::time_t{0}; });
    ::testing::internal::CaptureStderr();
    // Two writes show whether a refusal is reported once or once per write.
    log.i_writeToLog("first");
    log.i_writeToLog("second");
    return ::testing::internal::GetCapturedStderr();
}

bool existsAtRoot(const char* name)
{
    return access((std::string("/") + name).c_str(), F_OK) == 0;
}

// name labels the generated test and the timeout message. refused returns true only when the case
// was refused in the expected way.
struct HostileCase
{
    const char* name;
    std::function<bool(const qxtest::TempFolder&)> refused;
};

const HostileCase kCases[] = {
    {"configuration is a FIFO",
     [](const qxtest::TempFolder&) {
         const std::string path = makerPath("QX_Config.cfg");
         // The && stops if the pipe cannot be made. unlink runs either way, so later cases start
         // without the pipe.
         const bool refused = makeFifo(path) && configKeepsItsDefaults();
         unlink(path.c_str());
         return refused;
     }},
    {"configuration is a folder",
     [](const qxtest::TempFolder&) {
         const std::string path = makerPath("QX_Config.cfg");
         const bool refused = mkdir(path.c_str(), 0700) == 0 && configKeepsItsDefaults();
         rmdir(path.c_str());
         return refused;
     }},
    {"snapshot is a FIFO",
     [](const qxtest::TempFolder& folder) {
         return makeFifo(folder / "pipe.qxp") && snapshotMissing(folder / "pipe.qxp");
     }},
    {"snapshot is a folder",
     [](const qxtest::TempFolder& folder) {
         return mkdir((folder / "folder.qxp").c_str(), 0700) == 0 && snapshotMissing(folder / "folder.qxp");
     }},
    {"snapshot is a symlink to a FIFO",
     [](const qxtest::TempFolder& folder) {
         // The link itself is not a FIFO, so this checks that the target's type decides the result
         // and not the link's.
         return makeFifo(folder / "pipe") &&
                symlink((folder / "pipe").c_str(), (folder / "link.qxp").c_str()) == 0 &&
                snapshotMissing(folder / "link.qxp");
     }},
    {"firmware file is a FIFO",
     [](const qxtest::TempFolder& folder) {
         return makeFifo(folder / "pipe.hex") &&
                readFirmware(folder / "pipe.hex") == KM_HID_Firmware_Support::readCannotOpen;
     }},
    {"firmware file is a symlink to a FIFO",
     [](const qxtest::TempFolder& folder) {
         return makeFifo(folder / "pipe") &&
                symlink((folder / "pipe").c_str(), (folder / "link.hex").c_str()) == 0 &&
                readFirmware(folder / "link.hex") == KM_HID_Firmware_Support::readCannotOpen;
     }},
    {"firmware data at the model's code size",
     [](const qxtest::TempFolder& folder) { return firmwareRefusedAsBad(folder, kCodeSize, 16); }},
    {"firmware data reaching past the model's code size",
     [](const qxtest::TempFolder& folder) { return firmwareRefusedAsBad(folder, kCodeSize - 8, 16); }},
    {"temporary file name taken by a FIFO",
     [](const qxtest::TempFolder&) {
         const std::string path = makerPath("QX_Config.cfg");
         // A pipe sits at the name the config writer uses for its temporary file.
         const bool made = makeFifo(path + ".tmp");
         writeToConfig();
         struct stat status
         {};
         // The real config file must still be a non-empty regular file.
         const bool written =
             stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
         unlink(path.c_str());
         return made && written;
     }},
    {"temporary file name taken by a symlink",
     [](const qxtest::TempFolder& folder) {
         const std::string path = makerPath("QX_Config.cfg");
         qxtest::writeFile(folder / "victim", "kept");
         // The link points at a file outside the maker folder. The write must not follow it, so
         // the target keeps the text "kept".
         const bool linked = symlink((folder / "victim").c_str(), (path + ".tmp").c_str()) == 0;
         writeToConfig();
         const bool kept = qxtest::readFile(folder / "victim") == "kept";
         unlink(path.c_str());
         return linked && kept;
     }},
    {"log is a FIFO",
     [](const qxtest::TempFolder& folder) {
         const std::string path = folder / "log.txt";
         if (!makeFifo(path))
             return false;
         KM_Log log(path, [] { return std::time_t{0}; });
         log.i_writeToLog("dropped");
         struct stat status
         {};
         // The write must end without waiting for a reader and must leave the pipe as a pipe.
         return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
     }},
    {"log is a FIFO that a reader holds open",
     [](const qxtest::TempFolder& folder) {
         const std::string path = folder / "log.txt";
         if (!makeFifo(path))
             return false;
         // O_NONBLOCK lets this open return at once with no writer yet. A read on the empty pipe
         // then returns 0 or -1, which the next check counts as nothing written.
         const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
         KM_Log log(path, [] { return std::time_t{0}; });
         log.i_writeToLog("dropped");
         char byte = 0;
         const bool nothingCame = read(reader, &byte, 1) <= 0;
         close(reader);
         // reader >= 0 is checked here, so a failed open still fails the case after the checks
         // above have run.
         return reader >= 0 && nothingCame;
     }},
    {"home folder too long for a path",
     [](const qxtest::TempFolder& folder) {
         const std::string home = folder.path() + "/" + std::string(kPathCapacity, 'h');
         qxtest::ScopedEnv longHome("HOME", home.c_str());
         KM_Paths paths;
         char config[kPathCapacity] = "unset";
         ::testing::internal::CaptureStderr();
         paths.i_getConfigPath(config, kPathCapacity, KM_APP_QUEXO_EDITOR);
         // The second call writes from config + 1, so config[0] still shows what the first call
         // left, which must be an empty string.
         paths.i_getApplicationSettingsPath(config + 1, kPathCapacity - 1, KM_APP_BORVANE);
         const std::string reported = ::testing::internal::GetCapturedStderr();
         const auto line = reported.find("Path too long");
         // Both refusals together must print only one line, the one containing "Path too long",
         // and the temporary folder must still exist.
         return config[0] == '\0' && line != std::string::npos &&
                reported.find('\n') == reported.size() - 1 && access(folder.path().c_str(), F_OK) == 0;
     }},
    {"desktop settings are a FIFO",
     [](const qxtest::TempFolder& folder) {
         const qxtest::ScopedEnv config("XDG_CONFIG_HOME", folder.path().c_str());
         // XDG_CONFIG_HOME points at the folder, so the desktop settings file is the pipe.
         // desktopFolder must fall back to the home followed by /Desktop.
         return makeFifo(folder / "user-dirs.dirs") && desktopFolder("/home/u") == "/home/u/Desktop";
     }},
    {"desktop settings are a folder",
     [](const qxtest::TempFolder& folder) {
         const qxtest::ScopedEnv config("XDG_CONFIG_HOME", folder.path().c_str());
         return mkdir((folder / "user-dirs.dirs").c_str(), 0700) == 0 &&
                desktopFolder("/home/u") == "/home/u/Desktop";
     }},
    {"home so long that the log's name would be cut",
     [](const qxtest::TempFolder& folder) {
         // With a maker path of kPathCapacity - 8 characters, only 8 places remain, which cannot
         // hold "/QXC_log.txt" and its terminator. The maker folder must stay empty, and the
         // message must be a single line naming the log.
         const std::string home = homeWithMakerPathOf(folder, kPathCapacity - 8);
         const std::string said = writeLogUnder(home);
         return std::filesystem::is_empty(home + "/.Kelmora") &&
                said.find("QXC_log.txt\n") != std::string::npos && said.find('\n') == said.size() - 1;
     }},
    {"home so long that the maker folder is refused",
     [](const qxtest::TempFolder& folder) {
         // If these names already exist at the root, the case cannot tell whether a write landed
         // there, so it reports failure.
         if (existsAtRoot("QXC_log.txt") || existsAtRoot("QXQ"))
             return false;  // cannot tell
         const std::string home = folder.path() + "/" + std::string(kPathCapacity, 'h');
         writeLogUnder(home);
         // Clearing presetPath makes the snapshot functions rely on the maker folder, which the
         // long home puts out of reach.
         presetPath[0] = '\0';
         char snapshots[kPathCapacity] = "unset";
         const bool refused = !snapshotFolder(snapshots, 1, kPathCapacity) && snapshots[0] == '\0' &&
                              !startSnapshotCapture("name") && !captureSettings;
         const bool nothingAtRoot = !existsAtRoot("QXC_log.txt") && !existsAtRoot("QXQ");
         // These remove anything the case might have written at the root, so a later run is not
         // misled.
         std::remove("/QXC_log.txt");
         rmdir("/QXQ");
         return refused && nothingAtRoot;
     }},
    {"snapshot name over the file system's name limit",
     [](const qxtest::TempFolder& folder) {
         std::snprintf(presetPath, kPathCapacity, "%s", folder.path().c_str());
         captureSettings = false;
         // With the four-character extension, a name of NAME_MAX - 3 characters is one over the
         // limit. The capture must not start and must leave the save name empty.
         const bool refused = !startSnapshotCapture(std::string(NAME_MAX - 3, 'n').c_str()) &&
                              !captureSettings && presetSaveFilename[0] == '\0';
         presetPath[0] = '\0';
         return refused;
     }},
    {"snapshot name too long for its path",
     [](const qxtest::TempFolder& folder) {
         presetPath[0] = '\0';
         std::snprintf(presetPath, kPathCapacity, "%s", folder.path().c_str());
         captureSettings = false;
         // The name alone fills kPathCapacity, so the folder plus the name cannot fit, whatever
         // the name limit.
         const bool refused = !startSnapshotCapture(std::string(kPathCapacity, 'n').c_str()) &&
                              !captureSettings && presetSaveFilename[0] == '\0';
         presetPath[0] = '\0';
         return refused;
     }},
};

class HostileFiles : public ::testing::TestWithParam<HostileCase>
{};

TEST_P(HostileFiles, AreRefusedWithoutWaiting)
{
    const HostileCase& hostile = GetParam();
    qxtest::TempFolder folder;
    // Each case gets its own temporary folder and at most ten seconds.
    EXPECT_TRUE(within(
        10s, [&] { return hostile.refused(folder); }, hostile.name))
        << hostile.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& row) {
                             // Characters other than letters and digits become underscores, so
                             // "log is a FIFO" becomes log_is_a_FIFO.
                             std::string name = row.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The controls: a regular file of the model's size is read, and a fitting name starts a capture.
TEST(HostileFilesControl, RegularFilesAndFittingNamesStillWork)
{
    qxtest::TempFolder folder;
    const std::string path = folder / "firmware.hex";
    ASSERT_TRUE(qxtest::writeFile(
        path, qxtest::encipher(firmwareText(kCodeSize - 16, 16), KM_Firmware_Key::current())));
    // Sixteen bytes ending exactly at the code size are read, and the read returns the 16 bytes.
    EXPECT_EQ(readFirmware(path), 16);

    std::snprintf(presetPath, kPathCapacity, "%s", folder.path().c_str());
    EXPECT_TRUE(startSnapshotCapture("fits"));
    EXPECT_TRUE(captureSettings);
    // Clears the capture state so the next capture starts fresh.
    resetSharedState();

    // The longest name the file system takes, with the extension.
    std::snprintf(presetPath, kPathCapacity, "%s", folder.path().c_str());
    // NAME_MAX - 4 characters plus the four-character extension is exactly NAME_MAX, so the name
    // fits.
    EXPECT_TRUE(startSnapshotCapture(std::string(NAME_MAX - 4, 'n').c_str()));
    EXPECT_TRUE(captureSettings);
    resetSharedState();
}

}  // namespace
