#pragma once

class QWidget;

// The screen of a tool that is not part of the application yet: a blank page
// (object name "EmptyToolPage", no children).
QWidget* createEmptyToolPage(QWidget* parent);
