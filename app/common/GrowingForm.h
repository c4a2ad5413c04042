#pragma once

// How the controls of a window that may grow keep their places: each control marked with its
// place as designed moves down with the bottom edge, and those of the right half with the right
// edge too.

#include <QRect>
#include <QSize>
#include <initializer_list>

class QWidget;

/// Shrinks `window`, not below its minimum size, and moves it so that it and the window
/// manager's frame lie within the free area of its screen.
void FitInScreen(QWidget& window);
/// Tab goes from each of `controls` to the next, Shift+Tab back.
void SetTabChain(std::initializer_list<QWidget*> controls);
/// Marks `control` as placed at `designed` in a window designed at its least size.
void SetDesigned(QWidget& control, QRect designed);
/// Moves the marked direct children of `form`, designed at `least`, for its present size;
/// `keepsLeft` (may be null) moves only down, keeping its left edge wherever it is.
void FollowGrowth(QWidget& form, QSize least, const QWidget* keepsLeft);
