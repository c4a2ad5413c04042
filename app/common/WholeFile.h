#pragma once

// Pictures written to disk whole or not at all: a write that fails half-way (a full disk, a
// file-size limit) leaves whatever file stood at the path as it was.

#include <QByteArray>
#include <QString>

class QImage;

/// Writes `bytes` into a temporary file beside `path` and renames it over `path` once every
/// byte is written; false, with nothing at `path` changed, when any step fails. Where the folder
/// takes no new file, a file at `path` that may be written is written in place.
[[nodiscard]] bool SaveWhole(const QString& path, const QByteArray& bytes);

/// `image` encoded as PNG and written whole, as SaveWhole writes; false when either step fails.
[[nodiscard]] bool SavePngWhole(const QString& path, const QImage& image);
