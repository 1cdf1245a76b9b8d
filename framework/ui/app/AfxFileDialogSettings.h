#pragma once

// Qt's own widgets keep state of theirs in a settings file of Qt's, beside the
// application's: the file dialog its history, last folder, sidebar and column
// layout. The application keeps no settings but its own, so Qt's go to a
// folder of the run's own that goes when the run ends; within a run the file
// dialog still opens where it was last left.
void AfxKeepToolkitSettingsInTheRun();
