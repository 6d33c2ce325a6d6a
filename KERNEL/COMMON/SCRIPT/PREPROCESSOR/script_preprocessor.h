#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_expression_grammar.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_replacer.h"

// Turns a text into a text, line by line: expands the names of "#define" lines, keeps or drops
// the blocks of "#if", "#elseif", "#else" and "#endif" (each open condition also takes four
// blanks of indentation off the lines it keeps), splices in the files of "#include" lines,
// indented like them, and passes "#log" and "#error" lines to the diagnostics. Directive lines
// never reach the result. Definitions live for one run. Errors (a missing file, a bad
// condition, "#endif" without "#if"...) are left pending and the run goes on.
class SCRIPT_PREPROCESSOR : public SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // Builds the condition grammar; tabs are expanded, comments kept, the comment marker is
    // "--", the quote '"' and the escape '^'.
    SCRIPT_PREPROCESSOR();

    // Tells whether every tab becomes four blanks before a line is examined.
    bool GetItExpandsTabulations() const { return ItExpandsTabulations; }
    // Sets whether every tab becomes four blanks before a line is examined.
    void SetItExpandsTabulations(bool it_expands_tabulations)
    {
        ItExpandsTabulations = it_expands_tabulations;
    }
    // Tells whether each line is cut at the comment marker outside quotes (its line feed kept).
    bool GetItRemovesComments() const { return ItRemovesComments; }
    // Sets whether each line is cut at the comment marker outside quotes.
    void SetItRemovesComments(bool it_removes_comments) { ItRemovesComments = it_removes_comments; }
    // Returns the text that begins a comment.
    const PRIMITIVE_TEXT &GetCommentMarker() const { return CommentMarker; }
    // Sets the text that begins a comment.
    void SetCommentMarker(const PRIMITIVE_TEXT &comment_marker) { CommentMarker = comment_marker; }
    // Returns the character that opens and closes a quoted part.
    CHAR GetQuoteCharacter() const { return QuoteCharacter; }
    // Sets the character that opens and closes a quoted part.
    void SetQuoteCharacter(CHAR quote_character) { QuoteCharacter = quote_character; }
    // Returns the character that makes the next one ordinary inside a quoted part.
    CHAR GetEscapeCharacter() const { return EscapeCharacter; }
    // Sets the character that makes the next one ordinary inside a quoted part.
    void SetEscapeCharacter(CHAR escape_character) { EscapeCharacter = escape_character; }

    // Sets the lines to the text cut after each line feed, then preprocesses them in place.
    void Preprocess(PRIMITIVE_TEXT_ROPE &lines, const PRIMITIVE_TEXT &text) const;
    // Preprocesses the text and joins the resulting lines into the result.
    void PreprocessText(PRIMITIVE_TEXT &result, const PRIMITIVE_TEXT &text) const;
    // Reads the file of the logical path and preprocesses it into the lines; an include of the
    // file itself is refused. Raises "file not found : " and the path, leaving the lines
    // untouched, when there is no such file.
    bool PreprocessFile(PRIMITIVE_TEXT_ROPE &lines, const PRIMITIVE_TEXT &path) const;
    // PreprocessFile, the lines joined into the result; an empty result for a missing file.
    bool PreprocessFileToText(PRIMITIVE_TEXT &result, const PRIMITIVE_TEXT &path) const;
    // Parses and evaluates a condition as "#if " does: a literal is true when it is true or
    // not zero; two literals of the same kind are compared. False, with "invalid script line
    // : " or "different types : " raised, when the text is no condition.
    bool EvaluateCondition(const PRIMITIVE_TEXT &text) const;

    // The guard against lines that expand into lines that expand again without end.
    static constexpr INT32 MAXIMUM_EXPANSION_DEPTH = SCRIPT_PREPROCESSOR_REPLACER::MAXIMUM_EXPANSION_DEPTH;
    static constexpr INT32 MAXIMUM_REEXPANDED_LINE_COUNT =
        SCRIPT_PREPROCESSOR_REPLACER::MAXIMUM_REEXPANDED_LINE_COUNT;

private:
    bool ItExpandsTabulations;
    bool ItRemovesComments;
    PRIMITIVE_TEXT CommentMarker;
    CHAR QuoteCharacter;
    CHAR EscapeCharacter;
};
