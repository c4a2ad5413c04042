#pragma once

// Small helpers shared by the solver and console tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "solver/CodePage.h"

/// Test texts are written in UTF-8 and handed to the solver in code page 1251, as the
/// program holds them.
inline std::string W(std::string_view utf8) { return Cp1251(utf8); }

/// Turns "\n" into "\r\n", as task files end their lines.
inline std::string Crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

/// A fresh folder per test, removed afterwards.
class TTempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() /
                 ("ferrywise-test-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string PathOf(const std::string& name) const { return (Folder / name).string(); }

    std::string Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(Folder / name, std::ios::binary) << bytes;
        return PathOf(name);
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(Folder / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::filesystem::path Folder;
};
