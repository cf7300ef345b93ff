#pragma once
// Where the game's files live: the writable data folder and the packaged assets folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The result of reading a packaged file; on the desktop the read is done at once.
struct PackagedFile {
    bool done = false;
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

class Files {
public:
    virtual ~Files() = default;
    virtual std::string dataFolder() const = 0;     // writable, no trailing "/"
    virtual std::string assetsFolder() const = 0;   // packaged files, read-only
    virtual std::string packagePath() const = 0;    // the application package (Android)
    virtual bool isAndroid() const = 0;
    // Reads a file of the packaged assets folder, or any address the platform's loader knows.
    virtual PackagedFile loadPackaged(const std::string& address) const = 0;

    // Plain file operations in the writable folder (or anywhere the path points).
    bool exists(const std::string& path) const;
    bool remove(const std::string& path) const;  // true when a file was removed
    bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> readAll(const std::string& path) const;
    std::vector<std::string> list(const std::string& folder) const;
};

// The desktop: the data folder and assets folder given at start.
class DesktopFiles : public Files {
public:
    DesktopFiles(std::string dataFolder, std::string assetsFolder);
    std::string dataFolder() const override { return data_; }
    std::string assetsFolder() const override { return assets_; }
    std::string packagePath() const override { return assets_; }
    bool isAndroid() const override { return false; }
    PackagedFile loadPackaged(const std::string& address) const override;

private:
    std::string data_;
    std::string assets_;
};

// The user's data folder for the game ($XDG_DATA_HOME/zentrove or ~/.local/share/zentrove),
// created when missing.
std::string defaultDataFolder();
// The packaged assets: "assets" beside the executable, one folder up (the build tree), or the
// shared install folder.
std::string defaultAssetsFolder();

}  // namespace platform
