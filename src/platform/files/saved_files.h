#pragma once
// Tells the platform that a saved file was written and is to outlast the program. On the
// desktop the file system keeps it already; the browser build keeps files in memory and copies
// them to the browser's storage from here (the page counts a write acknowledged once copied).
namespace eng {

void savedFileWritten();

}  // namespace eng
