#include "DisplayCheck.h"
#include "InfoArguments.h"
#include "Program.h"
#include "platform/DisplayPlatform.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace plumtick;
    // Answered in the terminal, before a display or the hive is looked at.
    if (const auto status = answerInfoArgument(argc, argv, stdout))
        return *status;
    const DisplayPlatform platform = chooseDisplayPlatform(processEnvironment);
    if (const auto problem = displayProblem(platform.platform)) {
        std::fprintf(stderr, "plumtick: %s\n", problem->c_str());
        return 1;
    }
    if (platform.compositorPlacesNote)
        std::fputs("plumtick: Wayland session without an X server (DISPLAY): running natively, "
                   "so where the reminder note appears is up to the compositor\n",
                   stderr);
    // Set for Qt only: the programs that reminders start choose their own.
    if (platform.chosenByProgram)
        setenv("QT_QPA_PLATFORM", platform.platform.c_str(), 1);
    return runPlumtick(argc, argv, platform.chosenByProgram);
}
