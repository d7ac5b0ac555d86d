/*
 * Gives each test a new folder in the system's temporary place, made in the constructor so that
 * derived constructors can already Write into it, and removed whole in the destructor.
 */
#pragma once
// A temporary content folder per test.
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-content-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real name
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        base = pattern;
        root = base / "content";
        std::filesystem::create_directories(root);
    }
    ~ContentFixture() override
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path base;  // holds the content folder and files beside it
    std::filesystem::path root;
};

}  // namespace engine::test
