#pragma once

namespace tolvane {

// The keys of the interface-text table, in the table's fixed order: a group
// letter and a 1-based number (B1..B20, L1..L26, R1..R12, M1..M21, T1..T5,
// H1..H25, A1..A6, C1..C11, P1..P8, E1..E63, then our own messages from E64
// on). A misspelt key does not compile; language files name the same keys as
// text, which InterfaceTexts::keyOf reads.
enum class TextKey : int {
    B1, B2, B3, B4, B5, B6, B7, B8, B9, B10,
    B11, B12, B13, B14, B15, B16, B17, B18, B19, B20,
    L1, L2, L3, L4, L5, L6, L7, L8, L9, L10,
    L11, L12, L13, L14, L15, L16, L17, L18, L19, L20,
    L21, L22, L23, L24, L25, L26,
    R1, R2, R3, R4, R5, R6, R7, R8, R9, R10,
    R11, R12,
    M1, M2, M3, M4, M5, M6, M7, M8, M9, M10,
    M11, M12, M13, M14, M15, M16, M17, M18, M19, M20,
    M21,
    T1, T2, T3, T4, T5,
    H1, H2, H3, H4, H5, H6, H7, H8, H9, H10,
    H11, H12, H13, H14, H15, H16, H17, H18, H19, H20,
    H21, H22, H23, H24, H25,
    A1, A2, A3, A4, A5, A6,
    C1, C2, C3, C4, C5, C6, C7, C8, C9, C10,
    C11,
    P1, P2, P3, P4, P5, P6, P7, P8,
    E1, E2, E3, E4, E5, E6, E7, E8, E9, E10,
    E11, E12, E13, E14, E15, E16, E17, E18, E19, E20,
    E21, E22, E23, E24, E25, E26, E27, E28, E29, E30,
    E31, E32, E33, E34, E35, E36, E37, E38, E39, E40,
    E41, E42, E43, E44, E45, E46, E47, E48, E49, E50,
    E51, E52, E53, E54, E55, E56, E57, E58, E59, E60,
    E61, E62, E63, E64, E65, E66, E67, E68, E69, E70,
    E71, E72, E73, E74, E75, E76, E77, E78, E79, E80,
    E81, E82, E83, E84, E85, E86, E87, E88, E89, E90,
    E91, E92, E93, E94, E95, E96, E97, E98, E99, E100,
    E101, E102, E103, E104, E105, E106, E107, E108, E109, E110,
    E111, E112, E113, E114, E115, E116, E117, E118, E119, E120,
    E121, E122, E123, E124, E125, E126, E127, E128, E129, E130,
    Count, // number of entries, not a key

    // Names of keys whose number says nothing where they are read; the same
    // entries of the table.
    ProgramTitle = T1,                   // the window's and the message boxes' title
    CannotOpen = E1,                     // before a file name
    ForReading = E2,                     // after "Can't open" and the file name
    TextFileTooBig = E4,
    InvalidVideoFile = E6,
    UnknownSubtitleType = E8,
    MultiplyValueOutOfRange = E13,
    MaximumShiftKeepingFrames = E14,     // before the largest shift that keeps the frames positive
    PleaseTryAgain = E15,
    FirstPointValueNotSmaller = E16,     // the two-point transform's moments
    ThereAre = E17,                      // before the number of changes to close
    VideoLengthUnknown = E18,
    ReloadWithChanges = E22,             // the question before a reload
    ShiftValueNotIn = E24,               // before the range of the increase/decrease value
    DoesNotExist = E26,                  // follows a quoted file name
    FileExistsOverwrite = E29,
    SaveChangesIn = E30,                 // before a quoted file name
    IHaveMade = E31,                     // before a number of changes
    NoChange = E32,
    IsAFolder = E33,                     // follows a quoted file name
    TextNotFound = E36,
    CannotWriteIn = E37,                 // before a file name
    WasSplitInto = E38,                  // between the file and its parts
    And = E39,                           // between two quoted file names
    ChooseAValueIn = E40,                // before a range
    DividePointInALine = E41,
    DivideThisLine = E42,                // the question after DividePointInALine
    InputAnInteger = E44,
    WrapCharactersOutOfRange = E45,      // the smart wrap's character limits
    VideoFileTooLong = E56,
    MoreLinesLoadedThanSubtitle = E57,   // the question of Load text
    FewerLinesLoadedThanSubtitle = E58,  // the question of Load text
    FrameRateNotDetermined = E59,
    FirstPointLineNotSmaller = E60,      // the two-point transform's lines
    TooManyErrors = E61,
    FramesWouldBecomeNegative = E62,
    FramesTooHigh = E63,
    InvalidBytesReplaced = E67,          // before a line number
    TooManyLinesLoaded = E68,
    NewerAutoSavedCopy = E69,            // follows a quoted file name
    LeadToTheSameFile = E71,             // follows two quoted file names
    TextNotInSubtitleEncoding = E72,     // the text to load, before a line number
    LoadedTextTooBig = E73,
    AutoSavedCopyKeptAs = E74,           // before a quoted file name
    MomentPastVideoEnd = E75,
    MenuEntryNotWritten = E76,
    FileTypesNotGivenBack = E77,
    ReopenWithEncodingMenu = E80,        // the File menu's item
    EncodingChoice = E81,                // the label of the encoding chooser
    NonUnicodeReadAs = E84,              // the options dialog's encoding box
    AutomaticEncoding = E85,             // the first choice of that box
    TextEmptyLinesNotLoaded = E86,       // before line numbers
    AutoSaveNotWritten = E87,            // before the reason
    PercentInProgramPath = E88,
    VideoPictureTooLarge = E89,
    StillSizeOutOfRange = E90,           // before the size
    FormattingLeftOut = E91,
    FrameRateFromFirstLine = E92,        // before the rate
    UndoMenu = E93,
    RedoMenu = E94,
    TypingStep = E95, // the names of steps of the history
    MultiplyStep = E96,
    ShiftStep = E97,
    RetimingStep = E98,
    FormSwitchStep = E99,
    FrameRateStep = E100,
    UndoStepsLabel = E101, // after the box of the most steps kept
    UndoMemoryLabel = E102,
    // The status bar: the caret's place, the subtitle it is in, whether the
    // records hold the text (the last two are followed by the verify key).
    StatusLine = E103,
    StatusColumn = E104,
    StatusSubtitle = E105,
    StatusOf = E106,           // "Subtitle 3 of 12"
    StatusVerified = E107,
    StatusEdited = E108,       // typed into since the last verification
    StatusNotVerified = E109,  // as read or repaired, not verified
    // The messages of the verification rules.
    ProblemsWithLine = E9,      // "Problems with line nr.", then the number
    ChangesMadeLead = E11,      // before the number of changes
    ChangesMadeTail = E12,      // after the number of changes
    VerifiedUnchanged = E25,    // the text passed without a repair
    CounterOrderQuestion = E34,
    TooFewTimeLines = E35,      // the kind was guessed wrongly
    LineShorterThanFour = E47,
    OpeningBraceMissing = E48,
    ClosingBraceMissing = E49,
    IsNotANumber = E50,         // follows the quoted character
    LineTooShort = E51,
    StartNotBeforeEnd = E52,
    EndAfterNextStart = E53,
    StartUndetermined = E54,
    EndUndetermined = E55,
    LinesLeftOutNotice = E66,
    // Check all: its command, its list and the repairs it names.
    CheckAllMenu = E110,         // the Edit menu's item
    CheckAllTitle = E111,        // the list of findings
    FindingLineHeader = E112,
    FindingKindHeader = E113,
    FindingMessageHeader = E114,
    FindingError = E115,         // a fault verification cannot repair
    FindingRepair = E116,        // a repair verification would make
    NoFindings = E117,
    RepairLineEnds = E118,
    RepairEmptyLine = E119,
    RepairFrameBraces = E120,
    RepairBlockLines = E121,
    RepairRenumbered = E122,
    RepairTimeLine = E123,
    RepairRecordWithoutText = E124,
    RepairTimes = E125,
    RepairOverlap = E126,
    RepairMerged = E127,
    RepairDisplayLines = E128,
    RepairRepeatedTag = E129,
    RepairLinesLeftOut = E130,
};

} // namespace tolvane
