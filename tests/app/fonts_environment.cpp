// The bundled fonts, registered once before any test draws text, as main() does in the app.

#include "app/bundled_fonts.h"

#include <gtest/gtest.h>

namespace {

class FontsEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { velorix::loadBundledFonts(); }
};

[[maybe_unused]] const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new FontsEnvironment);

} // namespace
