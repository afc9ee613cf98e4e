#pragma once

#include "MainFormFixture.h"

#include "preview/MpvPlayer.h"
#include "preview/VideoFileProbe.h"
#include "support/TestVideos.h"

#include <functional>
#include <memory>

namespace tolvane::test {

// The main window with the real reader of video files, as the program has,
// and films that ffmpeg makes once for the suite (sound goes to the null
// output). Without ffmpeg every test of the suite is skipped.
class VideoWindowFixture : public MainFormFixture {
protected:
    // The longest wait for the player.
    static constexpr int WaitMs = 10000;

    // For a suite's SetUpTestSuite: make writes its films into the folder.
    static void makeFilms(const std::function<bool(const QString &ffmpeg, const TempFolder &folder)> &make)
    {
        MpvPlayer::setSilent(true);
        const QString ffmpeg = ffmpegProgram();
        if (ffmpeg.isEmpty())
            return;
        films = std::make_unique<TempFolder>();
        ready = make(ffmpeg, *films);
    }

    static void TearDownTestSuite() { films.reset(); }

    VideoWindowFixture() { makeWindow(); }

    // A new window, for settings changed after the fixture made the first.
    void makeWindow()
    {
        form.reset();
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{&dialogs, &files, [this] { return clock; }, nullptr,
                                                            nullptr, &probe});
    }

    void SetUp() override
    {
        if (!films)
            GTEST_SKIP() << "ffmpeg is not installed: no film can be made";
        ASSERT_TRUE(ready) << "ffmpeg could not make the films";
    }

    VideoFileProbe probe;
    static inline std::unique_ptr<TempFolder> films;
    static inline bool ready = false;
};

} // namespace tolvane::test
