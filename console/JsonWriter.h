#pragma once

// A JSON document written as it goes: values go out through the write function in pieces of at
// most 64 KiB, so a document of millions of crossings never sits in memory whole. The output is
// compact, one line ending in "\n", keys in the order they are written.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A string as a JSON value, quotes included. `utf8` that is not valid UTF-8 is read as code page
/// 1251. Control characters are escaped as JSON requires; with `escapeControls` (a terminal) DEL
/// and the C1 controls are escaped too, which JSON allows, so that nothing can drive a terminal.
[[nodiscard]] std::string JsonString(std::string_view utf8, bool escapeControls);

class TJsonWriter {
public:
    using TWrite = std::function<void(std::string_view)>;

    TJsonWriter(const TWrite& write, bool escapeControls) : Write(write), Escape(escapeControls) {}
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    /// The key of the next value in an object.
    void Key(std::string_view key);

    void String(std::string_view utf8) { Value(JsonString(utf8, Escape)); }
    void Number(uint64_t value) { Value(std::to_string(value)); }
    void Bool(bool value) { Value(value ? "true" : "false"); }
    void Null() { Value("null"); }
    /// A value already written as JSON, such as a string made once by JsonString.
    void Value(std::string_view json);

    /// Ends the document with "\n" and writes what is still held.
    void Finish();
    /// Writes what is held, so that the document so far is out before a long wait.
    void Flush();

    [[nodiscard]] bool EscapesControls() const noexcept { return Escape; }

private:
    void Open(char bracket);
    void Close(char bracket);
    void Put(std::string_view text);
    void Separate();

    const TWrite& Write;
    bool Escape;
    std::string Out;
    std::vector<bool> First{true};  ///< per open bracket: whether no value is in it yet
    bool AfterKey = false;
};
