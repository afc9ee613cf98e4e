/*
 * Turns the text of command-line arguments into checked values and ties each command name to its
 * options, checks and run function. A take function reads one argument from its OptionArgument,
 * stores the result in a.options and returns true, or sets a.error and returns false. The check
 * functions judge what no single argument can show, such as two options that exclude each other,
 * so they need the options already taken. Two tables, built on first use, connect these functions
 * to the names a user types, and findCommand and findOption search them. Limits that depend on the
 * opened subtitle, such as its record count, are left to the run functions.
 */
#include "cli/CliCommand.h"

#include "cli/CliCommandRuns.h"
#include "cli/CliOptions.h"
#include "cli/TextLayoutParts.h"
#include "document/TimeValues.h"
#include "document/VideoFacts.h"
#include "texts/InterfaceTexts.h"
#include "texttools/GoToRecord.h"
#include "texttools/SmartWrapBoxes.h"

#include <algorithm>

namespace tolvane::cli {

namespace {

// ---------------------------------------------------------------- values

// The value of a box that takes digits only, checked as leaving the box
// does: not a whole number, or outside low..high, is refused with the box's
// message.
std::optional<int> boxValue(const QString &text, int low, int high, const QString &outOfRange, QString &error)
{
    // No Engine is passed to these functions, so the box messages come from a default-built
    // InterfaceTexts.
    const InterfaceTexts texts;
    // toInt alone would accept a sign or surrounding blanks, as in "+5" or " 5". Testing the
    // characters first gives such text the whole-number message instead of letting it through.
    if (!IsDigitsOnly(text)) {
        error = texts.text(TextKey::InputAnInteger);
        return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // A run of digits too long for int, such as 99999999999, passes the digit test but fails the
    // conversion. It counts as out of range, not as a non-number.
    if (!ok || value < low || value > high) {
        error = outOfRange;
        return std::nullopt;
    }
    return value;
}

// WIDTHxHEIGHT, both whole and above 0; only the width is used.
int parseResolution(const QString &text)
{
    const QStringList parts = text.split(u'x');
    // Exactly two parts are needed: "640x480x2" gives three, and "640X480" gives one because the
    // separator is a lower-case x. The result 0 stands for a refusal, which takeResolution tests.
    if (parts.size() != 2 || !IsDigitsOnly(parts[0]) || !IsDigitsOnly(parts[1]))
        return 0;
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts[0].toInt(&widthOk);
    const int height = parts[1].toInt(&heightOk);
    // The height is checked although it is dropped afterwards: "1280x720" gives 1280, while
    // "1280x0" gives 0.
    return widthOk && heightOk && width > 0 && height > 0 ? width : 0;
}

// REC:VALUE with REC >= 1 and VALUE >= 0.
bool parsePoint(const QString &text, qint64 &line, qint64 &value)
{
    const QStringList parts = text.split(u':');
    // "3:1500" becomes record 3 and value 1500. A sign in either half fails the digit test, so no
    // negative value gets past here.
    if (parts.size() != 2 || !IsDigitsOnly(parts[0]) || !IsDigitsOnly(parts[1]))
        return false;
    bool lineOk = false;
    bool valueOk = false;
    line = parts[0].toLongLong(&lineOk);
    value = parts[1].toLongLong(&valueOk);
    // Both outputs are already written when this refuses, for instance for "0:1500", so a caller
    // must not use them after false. The record number has no upper limit here; runTransform
    // compares it with the record count before narrowing it to int.
    return lineOk && valueOk && line >= 1;
}

// ---------------------------------------------------------------- shared options

bool takeFps(OptionArgument &a)
{
    // The fallback -1.0 lies outside the accepted range, so text that is no number ends in the
    // same refusal as a rate that is too low or too high. Both 1 and 60 themselves are accepted.
    const double rate = ParseDecimal(a.value, -1.0);
    if (rate < 1.0 || rate > 60.0) {
        a.error = QStringLiteral("--fps takes a rate from 1 to 60");
        return false;
    }
    a.options.fps = rate;
    return true;
}

bool takeBasicRepair(OptionArgument &a)
{
    a.options.basicRepair = true;
    return true;
}

bool takeDot(OptionArgument &a)
{
    a.options.dot = true;
    return true;
}

// runLint reads this flag too: it selects CheckAnswers::Accept, and without it the check runs with
// Decline.
bool takeYes(OptionArgument &a)
{
    a.options.yes = true;
    return true;
}

// Serves both --encoding and --output-encoding. a.name decides which field is set and also opens
// the error message, so the refusal names the option the user typed.
bool takeEncoding(OptionArgument &a)
{
    const std::optional<TextEncoding> encoding = encodingNamed(a.value);
    if (!encoding) {
        a.error = a.name + QStringLiteral(" takes a name that tolvane-cli encodings lists");
        return false;
    }
    (a.name == QLatin1String("--encoding") ? a.options.encoding : a.options.outputEncoding) = encoding;
    return true;
}

// The path is stored without a look at the disk. An empty output means standard output to
// finishDocument and "no -o given" to printsOnly and checkSnapshot.
bool takeOutput(OptionArgument &a)
{
    a.options.output = a.value;
    return true;
}

// ---------------------------------------------------------------- verify and retiming

bool takeForm(OptionArgument &a)
{
    if (a.value == QLatin1String("sub")) {
        a.options.to = TimingBase::Frames;
    } else if (a.value == QLatin1String("srt")) {
        a.options.to = TimingBase::Times;
    } else if (a.value == QLatin1String("vtt")) {
        // WebVTT is written from the SubRip form.
        a.options.to = TimingBase::Times;
        // srt and vtt both ask for TimingBase::Times, so this flag is what keeps the two apart.
        a.options.toWebVtt = true;
    } else {
        a.error = QStringLiteral("--to takes sub, srt or vtt");
        return false;
    }
    return true;
}

bool checkVerify(const CliOptions &options, const QStringList &, QString &error)
{
    // finishDocument turns to WebVTT before it looks at the wanted form, so without this check
    // "--to sub -o a.vtt" would drop --to sub silently. With no --to at all the optional is unset
    // and differs from Frames, so "-o a.vtt" alone passes.
    if (options.to == TimingBase::Frames && writesWebVtt(options)) {
        error = QStringLiteral("-o PATH ending in .vtt writes WebVTT, which holds no frames: --to sub does not apply");
        return false;
    }
    return true;
}

// Used by shift and transform. Their run functions copy the unit into the store before they
// convert any amount, because msFromBoxValue works from the store.
bool takeUnits(OptionArgument &a)
{
    if (a.value == QLatin1String("frames")) {
        a.options.units = ValueUnit::Frames;
    } else if (a.value == QLatin1String("ms")) {
        a.options.units = ValueUnit::Time;
    } else {
        a.error = QStringLiteral("--units takes frames or ms");
        return false;
    }
    return true;
}

bool takeShift(OptionArgument &a)
{
    bool ok = false;
    // A sign is welcome here, unlike in the digit-only options, since a negative amount means
    // earlier. 5000000000 is cut to 999999999 by the clamp, and shiftMs later cuts it to 99999999
    // before the range check.
    const qint64 amount = a.value.toLongLong(&ok);
    // Far beyond any amount the box takes, and safe to negate.
    a.options.shiftBy = std::clamp<qint64>(amount, -999999999, 999999999);
    // A failed conversion yields 0, so the field holds 0 when the option is refused. A number too
    // large for qint64 fails in the same way and gets the same message.
    if (!ok) {
        a.error = QStringLiteral("--by takes a whole number");
        return false;
    }
    return true;
}

bool takeFactor(OptionArgument &a)
{
    a.options.factor = ParseDecimal(a.value, -1.0);
    // Turns down negative numbers and, through the -1.0 fallback, text that is no number. The
    // range in the usage text is not tested here: a factor of 3 passes and is left to
    // MultiplierExitCheck in runMultiply.
    if (a.options.factor < 0.0) {
        a.error = QStringLiteral("--factor takes a decimal number");
        return false;
    }
    return true;
}

bool takeTransformPoint(OptionArgument &a)
{
    CliOptions &o = a.options;
    const bool first = a.name == QLatin1String("--first");
    // parsePoint writes straight into the pair of fields the name selects: "--second 40:90000"
    // sets secondLine to 40 and secondValue to 90000. What the value counts depends on --units,
    // which may come later on the command line.
    if (!parsePoint(a.value, first ? o.firstLine : o.secondLine, first ? o.firstValue : o.secondValue)) {
        a.error = a.name + QStringLiteral(" takes REC:VALUE (a record number and a value, both whole)");
        return false;
    }
    return true;
}

// runTransform hands this flag negated to TwoPointTransform, so leaving the option out passes true
// there.
bool takePiecewise(OptionArgument &a)
{
    a.options.piecewise = true;
    return true;
}

bool takeTargetRate(OptionArgument &a)
{
    const double rate = ParseDecimal(a.value, -1.0);
    // A rate outside 5 to 60 ends here as an error, before runFrameRate could let the box replace
    // it with its first rate. The lower limit is also higher than that of --fps, which accepts
    // rates from 1.
    if (rate < 5.0 || rate > 60.0) {
        a.error = QStringLiteral("fps --to takes a rate from 5 to 60");
        return false;
    }
    a.options.targetRate = rate;
    return true;
}

// ---------------------------------------------------------------- wrap

bool takeCharacters(OptionArgument &a)
{
    // Refused, not corrected as the dialog's box corrects it.
    const SmartWrapBoxCheck check = CheckCharactersBox(a.value);
    if (check.error) {
        a.error = InterfaceTexts().text(*check.error);
        return false;
    }
    // takeResolution sets the same method field, so with both options the later one would win.
    // checkWrap refuses that combination, which keeps the method in line with the single option
    // given.
    a.options.wrap.method = WrapMethod::ByCharacters;
    a.options.wrap.characters = check.value;
    return true;
}

bool takeResolution(OptionArgument &a)
{
    a.options.wrap.method = WrapMethod::ByDisplayWidth;
    a.options.wrap.resolutionWidth = parseResolution(a.value);
    // Zero cannot be a real width, because parseResolution accepts widths above 0, so it can serve
    // as the sign of a refusal.
    if (a.options.wrap.resolutionWidth == 0) {
        a.error = QStringLiteral("--resolution takes WIDTHxHEIGHT (whole numbers above 0)");
        return false;
    }
    return true;
}

bool takeZone(OptionArgument &a)
{
    const InterfaceTexts texts;
    const auto zone = boxValue(a.value, 1, 100,
                               texts.text(TextKey::ChooseAValueIn) + QStringLiteral(" [1..100]"), a.error);
    // boxValue has already put the fitting message into a.error.
    if (!zone)
        return false;
    a.options.wrap.zonePercent = *zone;
    return true;
}

// The family name is taken as typed; whether such a font exists is not looked at here.
bool takeFont(OptionArgument &a)
{
    a.options.wrap.font.family = a.value;
    return true;
}

bool takeFontSize(OptionArgument &a)
{
    // No range message is passed because the block below replaces whatever boxValue reports: a
    // non-number and a size of 2000 get the same text.
    const auto size = boxValue(a.value, 1, 1000, QString(), a.error);
    if (!size) {
        a.error = QStringLiteral("--font-size takes a character height in pixels from 1 to 1000");
        return false;
    }
    a.options.wrap.font.pixelSize = *size;
    return true;
}

bool takeBold(OptionArgument &a)
{
    a.options.wrap.font.bold = true;
    return true;
}

bool takeItalic(OptionArgument &a)
{
    a.options.wrap.font.italic = true;
    return true;
}

// The options that only measuring by width uses.
const QStringList WidthOptions = {QStringLiteral("--zone"), QStringLiteral("--font"), QStringLiteral("--font-size"),
                                  QStringLiteral("--bold"), QStringLiteral("--italic")};

bool checkWrap(const CliOptions &, const QStringList &given, QString &error)
{
    const bool byCharacters = given.contains(QLatin1String("--chars"));
    const bool byWidth = given.contains(QLatin1String("--resolution"));
    // Equal flags mean that neither or both were given, and both cases are refused. Past this
    // point exactly one of the two is true.
    if (byCharacters == byWidth) {
        error = QStringLiteral("wrap needs either --chars or --resolution");
        return false;
    }
    // Looks at the names given, not at the stored values, so "--chars 40 --zone 99" is refused
    // even though 99 is the default zone.
    if (byCharacters && std::any_of(given.begin(), given.end(), [](const QString &name) {
            return WidthOptions.contains(name);
        })) {
        error = QStringLiteral("--zone, --font, --font-size, --bold and --italic go with --resolution");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- text tools

bool takeFromFile(OptionArgument &a)
{
    // Just the name is kept; the file is read when runTextImport calls loadTextFile.
    a.options.fromFile = a.value;
    return true;
}

bool takeWholeWord(OptionArgument &a)
{
    a.options.wholeWord = true;
    return true;
}

bool takeMatchCase(OptionArgument &a)
{
    a.options.matchCase = true;
    return true;
}

// -o is a shared option, so it can be taken for a command that has nothing to save. The checks of
// lint, probe, search and locate call this to refuse it with an error instead of ignoring the
// path.
bool printsOnly(const CliOptions &options, QString &error)
{
    if (options.output.isEmpty())
        return true;
    error = options.command + QStringLiteral(" prints its answer and saves nothing: -o does not go with it");
    return false;
}

bool checkLint(const CliOptions &options, const QStringList &, QString &error)
{
    return printsOnly(options, error);
}

bool takeNoRepairs(OptionArgument &a)
{
    a.options.noRepairs = true;
    return true;
}

bool checkProbe(const CliOptions &options, const QStringList &, QString &error)
{
    return printsOnly(options, error);
}

bool checkSearch(const CliOptions &options, const QStringList &given, QString &error)
{
    // The list of given names tells the two cases apart: TEXT typed as an empty argument, and TEXT
    // left out altogether. Both leave searchText empty.
    if (options.searchText.isEmpty()) {
        error = given.contains(QLatin1String("TEXT")) ? QStringLiteral("search needs a TEXT that is not empty")
                                                      : QStringLiteral("missing TEXT");
        return false;
    }
    return printsOnly(options, error);
}

// locate --line, --time or --frame, one of them.
bool takeLocation(OptionArgument &a)
{
    CliOptions &o = a.options;
    if (a.given.contains(QLatin1String("--locate"))) {
        a.error = QStringLiteral("locate takes one of --line, --time and --frame");
        return false;
    }
    if (a.name == QLatin1String("--time")) {
        const std::optional<qint64> ms = checkTimeField(a.value);
        if (!ms) {
            a.error = QStringLiteral("--time takes hh:mm:ss,zzz (or hh:mm:ss.zzz)");
            return false;
        }
        o.locate = CliOptions::Locate::Time;
        o.locateTimeMs = *ms;
    } else {
        // The number stays text here, since its upper limit is the record count or the last frame,
        // which needs the opened subtitle. runLocate makes that check and falls back to 1 when it
        // yields no value.
        if (!IsDigitsOnly(a.value)) {
            a.error = a.name + QStringLiteral(" takes a whole number");
            return false;
        }
        o.locate = a.name == QLatin1String("--line") ? CliOptions::Locate::Line : CliOptions::Locate::Frame;
    }
    // Stored for --time as well, but runLocate reads locateTimeMs in that case.
    o.locateValue = a.value;
    // Added after the value was accepted, so the marker also tells checkLocate that a usable
    // position is stored.
    a.given.append(QStringLiteral("--locate"));
    return true;
}

bool checkLocate(const CliOptions &options, const QStringList &given, QString &error)
{
    if (!printsOnly(options, error))
        return false;
    // One test of the marker covers all three options. Listing them as required in the table would
    // demand all of them instead of one.
    if (!given.contains(QLatin1String("--locate"))) {
        error = QStringLiteral("locate needs --line, --time or --frame");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- snapshot

bool takeMoment(OptionArgument &a)
{
    // The same field check as for locate --time, so both options accept the same spellings of a
    // moment.
    const std::optional<qint64> ms = checkTimeField(a.value);
    if (!ms) {
        a.error = QStringLiteral("--at takes hh:mm:ss,zzz (or hh:mm:ss.zzz)");
        return false;
    }
    a.options.atMs = *ms;
    return true;
}

bool takeWidth(OptionArgument &a)
{
    bool ok = false;
    const int width = a.value.toInt(&ok);
    // The digit test is still needed beside the conversion, because toInt would take "+640". The
    // message prints the same MaxStillSide that is compared here, so the two stay in step if the
    // limit changes.
    if (!IsDigitsOnly(a.value) || !ok || width < 1 || width > MaxStillSide) {
        a.error = QStringLiteral("--width takes a whole number of pixels from 1 to ")
            + QString::number(MaxStillSide);
        return false;
    }
    a.options.width = width;
    return true;
}

bool checkSnapshot(const CliOptions &options, const QStringList &, QString &error)
{
    // Tests the stored path, not the given names, so an empty path after -o is refused like a
    // missing one.
    if (options.output.isEmpty()) {
        error = QStringLiteral("snapshot needs -o OUT.png");
        return false;
    }
    return true;
}

} // namespace

const std::vector<CliOption> &sharedOptions()
{
    // The two encoding entries share takeEncoding, which compares the name with "--encoding".
    // Renaming that entry means changing the string there too, or its value would land in
    // outputEncoding.
    static const std::vector<CliOption> options = {
        {.name = "--fps", .takesValue = true, .take = takeFps},
        {.name = "--basic-repair", .takesValue = false, .take = takeBasicRepair},
        {.name = "--dot", .takesValue = false, .take = takeDot},
        {.name = "--yes", .takesValue = false, .take = takeYes},
        {.name = "-o", .takesValue = true, .take = takeOutput},
        {.name = "--encoding", .takesValue = true, .take = takeEncoding},
        {.name = "--output-encoding", .takesValue = true, .take = takeEncoding},
    };
    return options;
}

// Option names are unique within one command but not across the table: verify and fps both have
// --to, and transform and display-time both have --first and --second, each with its own take
// function. A name must therefore be looked up in the list of the command being run.
const std::vector<CliCommand> &cliCommands()
{
    // Designated initializers must follow the order in which the members are declared, and a
    // member left out keeps its default. The names under .required and the strings that the take
    // and check functions compare with have to match the option names here letter for letter.
    static const std::vector<CliCommand> commands = {
        {.name = "verify",
         .usage = "  verify                               print or save the verified text\n",
         .options = {{.name = "--to", .takesValue = true, .take = takeForm}},
         .check = checkVerify,
         .run = runVerify},
        {.name = "lint",
         .usage = "  lint [--no-repairs]                  print every fault verification cannot repair\n"
                  "                                       (FILE:LINE:COLUMN: error: MESSAGE) and every repair it\n"
                  "                                       would make (...: note: would repair: ...), changing\n"
                  "                                       nothing and verifying nothing first; status 1: a fault\n",
         .options = {{.name = "--no-repairs", .takesValue = false, .take = takeNoRepairs}},
         .check = checkLint,
         .run = runLint,
         .verifies = false},
        {.name = "shift",
         .usage = "  shift --by N [--units frames|ms]     later by N (N > 0) or earlier (N < 0)\n",
         .options = {{.name = "--by", .takesValue = true, .take = takeShift},
                     {.name = "--units", .takesValue = true, .take = takeUnits}},
         .required = {"--by"},
         .run = runShift},
        {.name = "multiply",
         .usage = "  multiply --factor F                  times F (0.5 to 2)\n",
         .options = {{.name = "--factor", .takesValue = true, .take = takeFactor}},
         .required = {"--factor"},
         .run = runMultiply},
        {.name = "transform",
         .usage = "  transform --first REC:VALUE --second REC:VALUE [--piecewise] [--units frames|ms]\n"
                  "                                       records REC start at VALUE (a frame, or ms)\n",
         .options = {{.name = "--first", .takesValue = true, .take = takeTransformPoint},
                     {.name = "--second", .takesValue = true, .take = takeTransformPoint},
                     {.name = "--piecewise", .takesValue = false, .take = takePiecewise},
                     {.name = "--units", .takesValue = true, .take = takeUnits}},
         .required = {"--first", "--second"},
         .run = runTransform},
        {.name = "fps",
         .usage = "  fps --to RATE                        keep the times, write frames at RATE (5 to 60; MicroDVD only)\n",
         .options = {{.name = "--to", .takesValue = true, .take = takeTargetRate}},
         .required = {"--to"},
         .run = runFrameRate},
        {.name = "wrap",
         .usage = "  wrap --chars N                       re-break lines at N characters (20 to 100)\n"
                  "  wrap --resolution WxH [--zone P] [--font FAMILY] [--font-size PX] [--bold] [--italic]\n"
                  "                                       re-break lines to P % (1 to 100, default 99) of\n"
                  "                                       the width W in the player font (Arial, 35 px)\n",
         .options = {{.name = "--chars", .takesValue = true, .take = takeCharacters},
                     {.name = "--resolution",
                      .takesValue = true,
                      .take = takeResolution,
                      .measuresText = true},
                     {.name = "--zone", .takesValue = true, .take = takeZone},
                     {.name = "--font", .takesValue = true, .take = takeFont},
                     {.name = "--font-size", .takesValue = true, .take = takeFontSize},
                     {.name = "--bold", .takesValue = false, .take = takeBold},
                     {.name = "--italic", .takesValue = false, .take = takeItalic}},
         .check = checkWrap,
         .run = runWrap},
        {.name = "display-time",
         .usage = "  display-time [--first N:T] [--second N:T]\n"
                  "                                       ends from the text length: N characters show T s\n"
                  "                                       (defaults 1:1 and 50:4)\n",
         .options = {{.name = "--first", .takesValue = true, .take = takeDisplayTimePoint},
                     {.name = "--second", .takesValue = true, .take = takeDisplayTimePoint}},
         .check = checkDisplayTime,
         .run = runDisplayTime},
        {.name = "split",
         .usage = "  split (--at-frame F | --at-time hh:mm:ss,zzz) [--segment TEXT]\n"
                  "                                       write \"NAME TEXT1.EXT\" and \"NAME TEXT2.EXT\" beside\n"
                  "                                       FILE (TEXT default CD); prints no text\n",
         .options = {{.name = "--at-frame", .takesValue = true, .take = takeSplitMoment},
                     {.name = "--at-time", .takesValue = true, .take = takeSplitMoment},
                     {.name = "--segment", .takesValue = true, .take = takeSegment}},
         .check = checkSplit,
         .run = runSplit},
        {.name = "strip-comments",
         .usage = "  strip-comments [--keep-braces] [--all-braces] [--keep-angle] [--keep-square]\n"
                  "                                       remove {..} holding \":\" (every {..} with\n"
                  "                                       --all-braces), <..> and [..] groups\n",
         .options = {{.name = "--keep-braces", .takesValue = false, .take = takeCommentSwitch},
                     {.name = "--all-braces", .takesValue = false, .take = takeCommentSwitch},
                     {.name = "--keep-angle", .takesValue = false, .take = takeCommentSwitch},
                     {.name = "--keep-square", .takesValue = false, .take = takeCommentSwitch}},
         .run = runStripComments},
        {.name = "text-export",
         .usage = "  text-export                          print or save (-o) the subtitle texts, one a line\n",
         .run = runTextExport},
        {.name = "text-import",
         .usage = "  text-import --from TEXTFILE          line k of TEXTFILE becomes the text of subtitle k\n",
         .options = {{.name = "--from", .takesValue = true, .take = takeFromFile}},
         .required = {"--from"},
         .run = runTextImport},
        {.name = "search",
         .usage = "  search [--whole-word] [--match-case] TEXT FILE\n"
                  "                                       print LINE:COLUMN of every match of TEXT\n",
         .options = {{.name = "--whole-word", .takesValue = false, .take = takeWholeWord},
                     {.name = "--match-case", .takesValue = false, .take = takeMatchCase}},
         .takesText = true,
         .checkBeforeFile = checkSearch,
         .run = runSearch},
        {.name = "locate",
         .usage = "  locate (--line N | --time hh:mm:ss,zzz | --frame F)\n"
                  "                                       print the number of the subtitle the go-to dialog reaches\n",
         .options = {{.name = "--line", .takesValue = true, .take = takeLocation},
                     {.name = "--time", .takesValue = true, .take = takeLocation},
                     {.name = "--frame", .takesValue = true, .take = takeLocation}},
         .checkBeforeFile = checkLocate,
         .run = runLocate},
        {.name = "probe",
         .usage = "  probe VIDEO                          print the frame rate and the length in ms of a video\n"
                  "                                       file (reads no subtitle, so verifies nothing)\n",
         .check = checkProbe,
         .run = runProbe,
         .opensSubtitle = false},
        {.name = "snapshot",
         .usage = "  snapshot --at hh:mm:ss,zzz [--width W] -o OUT.png FILE VIDEO\n"
                  "                                       write the frame of VIDEO at that moment, W pixels wide\n"
                  "                                       (default its own width), with the subtitle of FILE the\n"
                  "                                       preview shows over it then, as a PNG\n",
         // Drawing text needs the font system.
         .options = {{.name = "--at", .takesValue = true, .take = takeMoment, .measuresText = true},
                     {.name = "--width", .takesValue = true, .take = takeWidth}},
         .required = {"--at"},
         .check = checkSnapshot,
         .run = runSnapshot,
         .takesVideo = true},
    };
    return commands;
}

// Returns null for an unknown name. A found pointer leads into the static table, which is never
// changed after it is built, so it stays valid for the whole run and the caller owns nothing.
const CliCommand *findCommand(QStringView name)
{
    for (const CliCommand &command : cliCommands()) {
        // The comparison is exact and case-sensitive: "Shift" or "shif" does not find "shift".
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Works on whichever list it is given, a command's own options or sharedOptions(), and returns
// null when the name is not in it. The result points into that list, so the list must outlive it;
// a temporary vector would leave the pointer dangling.
const CliOption *findOption(const std::vector<CliOption> &options, QStringView name)
{
    for (const CliOption &option : options) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

} // namespace tolvane::cli
