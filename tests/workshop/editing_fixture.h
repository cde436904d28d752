#pragma once
// The frame editor's commands on the headless platform: the frame walk's
// fixture with the commands' own state, pictures of one colour each (BMP
// or GIF), and a frame shown as the editor shows it.

#include "workshop_fixture.h"

#include "workshop/workshop.h"
#include "workshop/workshop_commands.h"

#include <memory>
#include <string>

struct EditingFixture : WorkshopFixture {
    workshop::CommandState commands;
    std::unique_ptr<workshop::Workshop> w;

    void SetUp() override;
    void TearDown() override;

    // A GIF of one colour in the scratch folder.
    void gif(const std::string& name, int width, int height, platform::Colour colour);
    // The full path of a file in the scratch folder.
    std::string path(const std::string& name) const;
    // Shows frame n as the editor steps to it from the top.
    void show_frame(int n);
    // Runs a VMENU command as the window does.
    workshop::Outcome run(int id) { return workshop::run_workshop_command(*w, id); }
    // The colour of the stage at (x, y) as the window would paint it.
    platform::Colour pixel(int x, int y);
};
