#pragma once

// The three builds, copied once per process into a scratch folder: each instance writes its
// settings file beside its module, which must not land in the build's bundles.
#include "kolvrane/bundlehost/BundlePlugin.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace formats
{
constexpr double testRate = 44100.0;
constexpr int testBlockSize = 512;

// Removes the copies when the process ends, after every instance is gone.
struct ScratchRemover
{
    std::filesystem::path folder;
    ~ScratchRemover()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

inline const std::filesystem::path& scratchFolder()
{
    static ScratchRemover remover;
    static const std::filesystem::path folder = []
    {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("kolvrane-formats-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(KOLVRANE_PLUGIN_PATH, dir / "Kolvrane.so", fs::copy_options::overwrite_existing);
        for (const char* bundle : {KOLVRANE_LV2_PATH, KOLVRANE_VST3_PATH})
            fs::copy(bundle, dir / fs::path(bundle).filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        remover.folder = dir;
        return dir;
    }();
    return folder;
}

inline std::string vst2Path()
{
    return (scratchFolder() / "Kolvrane.so").string();
}

inline std::unique_ptr<kolvrane::bundlehost::BundlePlugin> loadLv2(double rate = testRate,
                                                                   int blockSize = testBlockSize)
{
    return kolvrane::bundlehost::loadLv2Bundle((scratchFolder() / "Kolvrane.lv2").string(), rate, blockSize);
}

inline std::unique_ptr<kolvrane::bundlehost::BundlePlugin> loadVst3(double rate = testRate,
                                                                    int blockSize = testBlockSize)
{
    return kolvrane::bundlehost::loadVst3Bundle((scratchFolder() / "Kolvrane.vst3").string(), rate,
                                                blockSize);
}
} // namespace formats
