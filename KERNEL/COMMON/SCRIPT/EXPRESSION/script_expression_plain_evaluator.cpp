#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_plain_evaluator.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_operations.h"

#include <cmath>
#include <cstring>

namespace
{
// The deepest nesting of levels read; past it the grammar's own depth rules decide.
constexpr INT32 PLAIN_MAXIMUM_DEPTH = 250;
// The room for the texts that joining makes.
constexpr INT32 PLAIN_TEXT_ROOM_COUNT = 512;
// The longest number read from a copy on the stack, as the tree's evaluation reads it.
constexpr INT32 PLAIN_NUMBER_ROOM_COUNT = 64;

bool IsPlainDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool IsPlainBlank(char character)
{
    return (character >= 9 && character <= 13) || character == 32;
}

bool IsPlainPrintable(char character)
{
    return character >= 32 && character <= 126;
}

// A value while it is read: a bool, an integer, a real, or a text lying in the line or in the
// scanner's room.
struct PLAIN_VALUE
{
    SCRIPT_EXPRESSION_VALUE_TYPE Type = SCRIPT_EXPRESSION_VALUE_TYPE_Integer;
    bool Bool = false;
    INT32 Integer = 0;
    REAL32 Real = 0.0f;
    const char *Characters = nullptr;
    INT32 CharacterCount = 0;

    void SetBool(bool value)
    {
        Type = SCRIPT_EXPRESSION_VALUE_TYPE_Bool;
        Bool = value;
    }
    void SetInteger(INT32 value)
    {
        Type = SCRIPT_EXPRESSION_VALUE_TYPE_Integer;
        Integer = value;
    }
    void SetReal(REAL32 value)
    {
        Type = SCRIPT_EXPRESSION_VALUE_TYPE_Real;
        Real = value;
    }
    void SetText(const char *characters, INT32 count)
    {
        Type = SCRIPT_EXPRESSION_VALUE_TYPE_Text;
        Characters = characters;
        CharacterCount = count;
    }
    bool IsNumber() const
    {
        return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer || Type == SCRIPT_EXPRESSION_VALUE_TYPE_Real;
    }
    // The value as GetBool converts it.
    bool GetBool() const
    {
        switch (Type)
        {
        case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
            return Bool;
        case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
            return Integer != 0;
        case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
            return !(Real == 0.0f);
        default:
            return CharacterCount == 4 && std::memcmp(Characters, "true", 4) == 0;
        }
    }
    // A number as GetReal converts it.
    REAL32 GetReal() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer ? REAL32(Integer) : Real; }
};

// One reading: each level reads its operands and combines them at once. A level answers false
// when the text is not plain; on a hit the position is past the blanks after what it read.
class PLAIN_SCANNER
{
public:
    explicit PLAIN_SCANNER(const char *text)
        : Position(text), End(text + std::strlen(text)), Depth(0), TextRoomCount(0)
    {
    }

    // Reads the whole text as one expression.
    bool ReadScript(PLAIN_VALUE &value) { return SkipBlanks() && ReadOr(value) && Position == End; }

private:
    char Peek() const { return *Position; }

    // Tells whether the characters stand at the position.
    bool IsAt(const char *characters, INT32 count) const
    {
        return End - Position >= count && std::memcmp(Position, characters, size_t(count)) == 0;
    }

    // Skips the blanks; false before a comment, which the grammar skips by its own rules.
    bool SkipBlanks()
    {
        while (Position < End && IsPlainBlank(*Position))
            ++Position;
        return !(IsAt("--", 2) || IsAt("//", 2));
    }

    // Passes the count characters of an operator and the blanks after it.
    bool PassOperator(INT32 count)
    {
        Position += count;
        return SkipBlanks();
    }

    // Counts one more level; false past the deepest.
    bool Enter() { return ++Depth <= PLAIN_MAXIMUM_DEPTH; }
    bool Leave(bool it_hits)
    {
        --Depth;
        return it_hits;
    }

    bool ReadOr(PLAIN_VALUE &value)
    {
        if (!Enter())
            return Leave(false);
        if (!ReadAnd(value))
            return Leave(false);
        if (!IsAt("or", 2))
            return Leave(true);
        // Both operands are evaluated, even when the left one decides.
        PLAIN_VALUE right;
        if (!PassOperator(2) || !ReadOr(right))
            return Leave(false);
        value.SetBool(value.GetBool() || right.GetBool());
        return Leave(true);
    }

    bool ReadAnd(PLAIN_VALUE &value)
    {
        if (!Enter())
            return Leave(false);
        if (!ReadNot(value))
            return Leave(false);
        if (!IsAt("and", 3))
            return Leave(true);
        PLAIN_VALUE right;
        if (!PassOperator(3) || !ReadAnd(right))
            return Leave(false);
        value.SetBool(value.GetBool() && right.GetBool());
        return Leave(true);
    }

    bool ReadNot(PLAIN_VALUE &value)
    {
        const bool it_is_negated = IsAt("not", 3);
        if (it_is_negated && !PassOperator(3))
            return false;
        if (!ReadRelation(value))
            return false;
        if (it_is_negated)
            value.SetBool(!value.GetBool());
        return true;
    }

    // Passes a relation operator, tried in the grammar's order; returns its relations, 0 when
    // none stands at the position.
    INT32 PassRelationOperator()
    {
        const char next = Position < End ? Position[1] : 0;
        switch (Peek())
        {
        case '=':
            ++Position;
            return SCRIPT_RELATION_FLAG_Equal;
        case '<':
            if (next == '=' || next == '>')
            {
                Position += 2;
                return next == '=' ? SCRIPT_RELATION_FLAG_Less | SCRIPT_RELATION_FLAG_Equal
                                   : SCRIPT_RELATION_FLAG_Less | SCRIPT_RELATION_FLAG_Greater;
            }
            ++Position;
            return SCRIPT_RELATION_FLAG_Less;
        case '>':
            if (next == '=')
            {
                Position += 2;
                return SCRIPT_RELATION_FLAG_Greater | SCRIPT_RELATION_FLAG_Equal;
            }
            ++Position;
            return SCRIPT_RELATION_FLAG_Greater;
        default:
            return 0;
        }
    }

    // Bools by 0 and 1, numbers by value, texts byte by byte; false for any other pair, which
    // the tree's evaluation checks.
    static bool GetValueRelation(INT32 &relation, const PLAIN_VALUE &left, const PLAIN_VALUE &right)
    {
        if (left.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Bool && right.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Bool)
            relation = GetScriptRelation(INT32(left.Bool), INT32(right.Bool));
        else if (left.IsNumber() && right.IsNumber())
            relation = GetScriptRelation(
                left.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer ? REAL64(left.Integer) : REAL64(left.Real),
                right.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer ? REAL64(right.Integer)
                                                                   : REAL64(right.Real));
        else if (left.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Text &&
                 right.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Text)
        {
            const INT32 common_count =
                left.CharacterCount < right.CharacterCount ? left.CharacterCount : right.CharacterCount;
            const int order =
                common_count > 0 ? std::memcmp(left.Characters, right.Characters, size_t(common_count)) : 0;
            relation = order != 0 ? (order < 0 ? SCRIPT_RELATION_FLAG_Less : SCRIPT_RELATION_FLAG_Greater)
                                  : GetScriptRelation(left.CharacterCount, right.CharacterCount);
        }
        else
            return false;
        return true;
    }

    bool ReadRelation(PLAIN_VALUE &value)
    {
        if (!ReadAddition(value))
            return false;
        const INT32 flags = PassRelationOperator();
        if (flags == 0)
            return true;
        PLAIN_VALUE right;
        INT32 relation;
        if (!SkipBlanks() || !ReadAddition(right) || !GetValueRelation(relation, value, right))
            return false;
        value.SetBool((relation & flags) != 0);
        return true;
    }

    // Joins two texts in the room; false for any other pair, or when the room is full.
    bool Join(PLAIN_VALUE &value, const PLAIN_VALUE &right)
    {
        if (value.Type != SCRIPT_EXPRESSION_VALUE_TYPE_Text ||
            right.Type != SCRIPT_EXPRESSION_VALUE_TYPE_Text ||
            value.CharacterCount + right.CharacterCount > PLAIN_TEXT_ROOM_COUNT - TextRoomCount)
            return false;
        char *joined = TextRoom + TextRoomCount;
        std::memcpy(joined, value.Characters, size_t(value.CharacterCount));
        std::memcpy(joined + value.CharacterCount, right.Characters, size_t(right.CharacterCount));
        TextRoomCount += value.CharacterCount + right.CharacterCount;
        value.SetText(joined, value.CharacterCount + right.CharacterCount);
        return true;
    }

    // "+", "-", "*", "/", "%" on two integers, wrapping at 32 bits, or on two numbers as reals;
    // false for any other pair and for what the tree's evaluation checks (a zero divisor, a
    // real remainder).
    static bool Combine(PLAIN_VALUE &value, char operator_character, const PLAIN_VALUE &right)
    {
        if (value.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer &&
            right.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer)
        {
            const INT32 left_integer = value.Integer, right_integer = right.Integer;
            switch (operator_character)
            {
            case '+':
                value.SetInteger(AddScriptIntegers(left_integer, right_integer));
                return true;
            case '-':
                value.SetInteger(SubtractScriptIntegers(left_integer, right_integer));
                return true;
            case '*':
                value.SetInteger(MultiplyScriptIntegers(left_integer, right_integer));
                return true;
            default:
                break;
            }
            if (right_integer == 0)
                return false;
            if (operator_character == '/')
                value.SetInteger(DivideScriptIntegers(left_integer, right_integer));
            else
                value.SetInteger(GetScriptIntegerRemainder(left_integer, right_integer));
            return true;
        }
        if (!value.IsNumber() || !right.IsNumber())
            return false;
        const REAL32 left_real = value.GetReal(), right_real = right.GetReal();
        switch (operator_character)
        {
        case '+':
            value.SetReal(left_real + right_real);
            return true;
        case '-':
            value.SetReal(left_real - right_real);
            return true;
        case '*':
            value.SetReal(left_real * right_real);
            return true;
        case '/':
            value.SetReal(left_real / right_real);
            return true;
        default:
            return false;
        }
    }

    bool ReadAddition(PLAIN_VALUE &value)
    {
        if (!Enter())
            return Leave(false);
        if (!ReadMultiplication(value))
            return Leave(false);
        const char operator_character = Peek();
        const bool it_is_join = IsAt("..", 2);
        if (!it_is_join && operator_character != '+' && operator_character != '-')
            return Leave(true);
        PLAIN_VALUE right;
        if (!PassOperator(it_is_join ? 2 : 1) || !ReadAddition(right))
            return Leave(false);
        return Leave(it_is_join ? Join(value, right) : Combine(value, operator_character, right));
    }

    bool ReadMultiplication(PLAIN_VALUE &value)
    {
        if (!Enter())
            return Leave(false);
        if (!ReadExponentiation(value))
            return Leave(false);
        const char operator_character = Peek();
        if (operator_character != '*' && operator_character != '/' && operator_character != '%')
            return Leave(true);
        PLAIN_VALUE right;
        if (!PassOperator(1) || !ReadMultiplication(right))
            return Leave(false);
        return Leave(Combine(value, operator_character, right));
    }

    bool ReadExponentiation(PLAIN_VALUE &value)
    {
        if (!Enter())
            return Leave(false);
        if (!ReadNegation(value))
            return Leave(false);
        if (Peek() != '^')
            return Leave(true);
        PLAIN_VALUE exponent;
        if (!PassOperator(1) || !ReadExponentiation(exponent) || !value.IsNumber() || !exponent.IsNumber())
            return Leave(false);
        value.SetReal(REAL32(std::pow(REAL64(value.GetReal()), REAL64(exponent.GetReal()))));
        return Leave(true);
    }

    bool ReadNegation(PLAIN_VALUE &value)
    {
        const bool it_is_negated = Peek() == '-';
        if (it_is_negated && !PassOperator(1))
            return false;
        if (!ReadAtomic(value))
            return false;
        if (!it_is_negated)
            return true;
        if (value.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer)
            value.SetInteger(SubtractScriptIntegers(0, value.Integer));
        else if (value.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Real)
            value.SetReal(-value.Real);
        else
            return false;
        return true;
    }

    bool ReadAtomic(PLAIN_VALUE &value)
    {
        const char next = Peek();
        if (next == '"')
            return ReadText(value);
        if (IsPlainDigit(next))
            return ReadNumber(value);
        if (next == '(')
            return ReadBlock(value);
        return false;
    }

    // A decimal integer, or a real: digits, '.', digits and an optional exponent.
    bool ReadNumber(PLAIN_VALUE &value)
    {
        const char *begin = Position;
        while (IsPlainDigit(Peek()))
            ++Position;
        const bool it_is_real = Peek() == '.' && IsPlainDigit(Position[1]);
        if (it_is_real)
        {
            ++Position;
            while (IsPlainDigit(Peek()))
                ++Position;
            // An exponent without digits is given back.
            const char *exponent_start = Position;
            if (Peek() == 'E')
            {
                ++Position;
                if (Peek() == '+' || Peek() == '-')
                    ++Position;
                if (IsPlainDigit(Peek()))
                    while (IsPlainDigit(Peek()))
                        ++Position;
                else
                    Position = exponent_start;
            }
        }
        const INT32 count = INT32(Position - begin);
        if (count >= PLAIN_NUMBER_ROOM_COUNT)
            return false;
        char number[PLAIN_NUMBER_ROOM_COUNT];
        std::memcpy(number, begin, size_t(count));
        number[count] = 0;
        if (it_is_real)
            value.SetReal(REAL32(GetRealFromCharacters(number)));
        else
            value.SetInteger(GetIntegerFromCharacters(number));
        return SkipBlanks();
    }

    // A quoted text of printable characters; one with an escape is not plain.
    bool ReadText(PLAIN_VALUE &value)
    {
        const char *begin = ++Position;
        while (IsPlainPrintable(Peek()) && Peek() != '"')
        {
            if (Peek() == '^')
                return false;
            ++Position;
        }
        if (Peek() != '"')
            return false;
        value.SetText(begin, INT32(Position - begin));
        return PassOperator(1);
    }

    // '(', one expression, ')'; a list of several is not plain.
    bool ReadBlock(PLAIN_VALUE &value)
    {
        if (!PassOperator(1) || !ReadOr(value) || Peek() != ')')
            return false;
        return PassOperator(1);
    }

    const char *Position;
    const char *End;
    INT32 Depth;
    char TextRoom[PLAIN_TEXT_ROOM_COUNT];
    INT32 TextRoomCount;
};
} // namespace

bool SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(SCRIPT_EXPRESSION_VALUE &value, const char *text)
{
    PLAIN_SCANNER scanner(text != nullptr ? text : "");
    PLAIN_VALUE result;
    if (!scanner.ReadScript(result))
        return false;
    // Stored as assigning a new value of the kind stores it: the kind, its member, no variable.
    switch (result.Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        value.SetNatural(0);
        value.SetBool(result.Bool);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        value.SetInt32(result.Integer);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        value.SetReal(result.Real);
        break;
    default:
        value.SetText(result.Characters, result.CharacterCount);
        break;
    }
    value.SetVariable(nullptr, nullptr);
    return true;
}
