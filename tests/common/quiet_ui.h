// The editor's Ui with nobody at it: every question answered Yes, every offer to save declined
// («Не сохранять»: nothing is written behind anyone's back), every chooser cancelled, every
// message, notice, busy state and pump let pass. Tests and benchmarks derive from it and
// override only what they record or answer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ports.h"

namespace menu::fixtures {

class QuietUi : public app::Ui
{
  public:
    bool confirm(const std::string&) override { return true; }
    void inform(const std::string&) override {}
    app::SaveAnswer ask_to_save(const std::string&) override { return app::SaveAnswer::discard; }
    void busy(bool) override {}
    void pump() override {}
    std::optional<std::filesystem::path> choose_file(const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<app::Rgb> choose_color(app::Rgb) override { return std::nullopt; }
    void open_folder(const std::filesystem::path&) override {}
    void preview(const std::filesystem::path&) override {}
    void changed(const app::Change&) override {}
    void happened(const app::Event&) override {}
};

}  // namespace menu::fixtures
