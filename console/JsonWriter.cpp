/*
 * Escapes strings for JSON and streams a document through a buffer. Keys, values and opening
 * brackets pass through Separate, which decides on the comma from a stack with one flag per open
 * bracket, and then through Put, which holds text until a piece is full. Finish must come last, or
 * the held rest is lost.
 */
#include "console/JsonWriter.h"

#include "solver/CodePage.h"

namespace {

constexpr size_t PieceSize = 64 * 1024;

void AppendEscape(std::string& out, unsigned char code) {
    out += "\\u00";
    AppendHexByte(out, code);
}

}  // namespace

std::string JsonString(std::string_view utf8, bool escapeControls) {
    if (!IsValidUtf8(utf8)) return JsonString(Utf8OrCp1251(utf8), escapeControls);
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        switch (byte) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (byte < 0x20 || (escapeControls && byte == 0x7F)) {
            AppendEscape(out, byte);
        } else if (escapeControls && C1ControlAt(utf8, i)) {
            AppendEscape(out, static_cast<unsigned char>(utf8[++i]));
        } else {
            out += utf8[i];
        }
    }
    out += '"';
    return out;
}

void TJsonWriter::Put(std::string_view text) {
    // With 65000 bytes held, a text of 1000 would pass 65536, so the held part goes first. This
    // also keeps the order when an oversized text bypasses the buffer below.
    if (Out.size() + text.size() > PieceSize && !Out.empty()) {
        Write(Out);
        Out.clear();
    }
    if (text.size() > PieceSize) {
        Write(text);
        return;
    }
    if (Out.capacity() < PieceSize) Out.reserve(PieceSize);
    Out += text;
}

void TJsonWriter::Separate() {
    if (AfterKey) {
        AfterKey = false;
        return;
    }
    if (!First.back()) Put(",");
    First.back() = false;
}

void TJsonWriter::Key(std::string_view key) {
    Separate();
    Put("\"");
    Put(key);  // keys are the document's own, plain ASCII
    Put("\":");
    AfterKey = true;
}

void TJsonWriter::Value(std::string_view json) {
    Separate();
    Put(json);
}

void TJsonWriter::Open(char bracket) {
    // The comma belongs to the enclosing level, so Separate runs before the new flag is pushed.
    Separate();
    Put(std::string_view(&bracket, 1));
    First.push_back(true);
}

void TJsonWriter::Close(char bracket) {
    // Each Close needs its Open, since Separate reads the last flag.
    First.pop_back();
    Put(std::string_view(&bracket, 1));
}

void TJsonWriter::Finish() {
    Put("\n");
    Write(Out);
    Out.clear();
}

void TJsonWriter::Flush() {
    if (Out.empty()) return;
    Write(Out);
    Out.clear();
}
