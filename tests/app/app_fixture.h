// What the editor's tests share: the common helpers (a scripted person, a fixed clock, a throw-away
// data folder) and an editor over them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/ports.h"
#include "app/session.h"
#include "base_builder.h"
#include "data_folder.h"
#include "fixed_clock.h"
#include "folder_snapshot.h"
#include "scripted_ui.h"

namespace menu::app::testing {

using fixtures::BaseBuilder;
using fixtures::Cells;
using fixtures::cells_of;
using fixtures::DataFolder;
using fixtures::FixedClock;
using fixtures::folder_snapshot;
using fixtures::FolderSnapshot;
using fixtures::ScriptedUi;
using fixtures::tables_of;
using fixtures::Texts;

// An editor over a data folder, with its own key file.
struct TestSession
{
    explicit TestSession(DataFolder& data, std::string_view today = "31.08.2026",
                         std::deque<bool> answers = {})
        : ui(std::move(answers)), clock(today), editor(data.path(), ui, clock, data.key_file())
    {
    }
    ScriptedUi ui;
    FixedClock clock;
    Session editor;
};

// Saves the base as the day's and as the general base, and opens the day for editing in a new
// session, its log cleared.
inline std::unique_ptr<TestSession> open_day(DataFolder& data, const BaseBuilder& base,
                                             const std::string& day, std::string_view today = "31.08.2026")
{
    base.save(data.path(), data.key_file(), day);
    base.save(data.path(), data.key_file());
    auto session = std::make_unique<TestSession>(data, today);
    session->editor.set_day(day);
    session->editor.days().edit_day();
    session->ui.clear_log();
    return session;
}

}  // namespace menu::app::testing
