#pragma once
// Replacing the texts of a window's layout with the string table's.
//
// A layout names the text it wants by number: widgets and the window carry
// the number in the dynamic property "Tag"; a menu entry's own text is the
// number. Whatever is no number, zero, negative, too large or without an
// entry keeps the layout's text; nothing is ever reported.
//
// The objectNames in the layouts are data keys, not C++ names: the windows
// and controls keep the names of the classic layouts (Form4, Label14,
// List3000, Combo1, Timer1, ...), because the "Tag" numbers above hang on
// them and the tests and the screenshot tool find controls by them; the
// C++ side names them in its own words. This is where the two meet: each
// .ui file's <class> is its window's C++ class, its top widget keeps the
// classic objectName.
//
//   C++ class          objectName         layout
//   MainWindow         Form1              marts/window/MainWindow.ui
//   ItemEditorWindow   Preis              items/window/ItemEditorWindow.ui
//   LoadingNotice      frmLoading         items/window/LoadingNotice.ui
//   MartSearchWindow   Form4              search/window/MartSearchWindow.ui
//   SearchListsNotice  Form5              search/window/SearchListsNotice.ui
//   UpdateDialog       frmInternetUpdate  update/window/UpdateDialog.ui
//   AboutDialog        newabout           built in ui/window/AboutDialog.cpp

class QWidget;

namespace velmora {

void applyFormStrings(QWidget* window);

}  // namespace velmora
