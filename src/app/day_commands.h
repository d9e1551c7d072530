// The day commands of the toolbar: create, copy, edit, leave, save.
#pragma once

namespace menu::app {

class Editor;

class DayCommands
{
public:
    explicit DayCommands(Editor& editor) : editor_(editor) {}
    DayCommands(const DayCommands&) = delete;
    DayCommands& operator=(const DayCommands&) = delete;

private:
    Editor& editor_;
};

}  // namespace menu::app
