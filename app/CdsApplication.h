#pragma once

// Start-up of the editor: parses the command line, installs the host services, opens the main window
// and, with --screenshot, renders it to a PNG and quits.
class CdsApplication
{
public:
    static int Run(int argc, char** argv);
};
