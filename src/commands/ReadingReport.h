#pragma once

namespace tolvane {

struct Engine;

// What reading a text found besides its lines, put in force and told: a
// frame rate the text gives becomes the rate in use (within the rates the
// program takes), and what a conversion left out is counted. Runs before
// the verification, which reads MicroDVD frames at the rate in use. Returns
// whether the text's rate was taken.
bool ReportReading(Engine &engine, int dropped, double frameRate);

} // namespace tolvane
