#pragma once

namespace plumtick {

// The catalogue's messages, by what they say. The values are the catalogue's
// own numbers: several texts are prefixes to which the caller appends a
// number, a name or a file.
enum class Message : int {
    BeginFrom = 1, // "Od " before a start date
    CannotRunProgram = 2,
    CannotOpenFile = 3,
    CannotPowerOff = 4,
    ShutdownAlreadyInSlot = 6, // followed by the slot's number
    NoMessageWithShutdown = 7,
    CannotWriteData = 8,
    ProgramAlreadyChosen = 9,
    ChangingData = 10,
    SaveChangedTask = 11,
    FindMeHere = 12,
    ShuttingDown = 13,
    Counting = 14,
    CloseToStop = 15,
    AllTasksTaken = 16,
    ShutdownAlreadyChosen = 17,
    ProgramFileFilter = 18, // "description|pattern" pairs for the program picker
    FindFile = 19,
    QuitQuestion = 20,
    QuitWarning = 21,
    NoArchiveFile = 22,
    TermPassed = 23,
    NoMessageWithProgram = 24,
    AmOrPm = 25,
    ConversionProblem = 26, // after a 24-hour time was shown in 12-hour form
    ConversionProblemAgain = 27, // after a 12-hour time was turned back
    IncorrectTime = 28, // names an example in the clock in force
    CannotArchive = 29,
    DateProblem = 30,
    RunProgram = 31, // "Uruchom " before a program's name
    TableEmpty = 32,
    CannotPrint = 33,
    TaskNumber = 34, // "Zadanie nr " before a number
    CannotSaveFile = 35,
    NoRoomForTasks = 36, // followed by the counts
    CannotOpenTaskFile = 37,
    DeleteAllTitle = 38,
    DeleteAllQuestion = 39,
    EnterPassword = 40,
    PasswordsDiffer = 41,
    WrongPassword = 42,
    RetypePassword = 43,
    PasswordSaved = 44,
    CannotSavePassword = 45,
    CannotShowArchive = 46, // followed by the file
    ShutdownTasksNotImported = 47, // followed by the tasks' numbers
    RunsWithoutTray = 50,
};

} // namespace plumtick
