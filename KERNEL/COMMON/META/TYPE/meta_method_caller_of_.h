#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_method.h"

#include <type_traits>
#include <utility>

// The caller of one shape of signature: RESULT (void for none), whether an instance word comes
// before the parameters, and the parameter types. The method's function is a plain function
// taking the instance address first when there is an instance. A reference parameter receives
// its word as the address of the value; a parameter by value (pointers included) receives the
// value stored at its word's address. A result by value is stored at the address in the first
// word and returned; a result by reference or pointer is returned as the word itself.
template <typename RESULT, bool HAS_INSTANCE, typename... PARAMETERS>
class META_FUNCTION_CALLER_OF_ : public META_METHOD_CALLER
{
public:
    META_METHOD_WORD Call(const META_METHOD &method, const META_METHOD_WORD *argument_array) const override
    {
        return CallWith(method, argument_array, std::index_sequence_for<PARAMETERS...>());
    }

private:
    template <typename PARAMETER> static PARAMETER ReadArgument(META_METHOD_WORD word)
    {
        if constexpr (std::is_reference_v<PARAMETER>)
            return *reinterpret_cast<std::remove_reference_t<PARAMETER> *>(word);
        else
            return *reinterpret_cast<const std::remove_cv_t<PARAMETER> *>(word);
    }

    template <size_t... INDEX>
    static META_METHOD_WORD CallWith(const META_METHOD &method, const META_METHOD_WORD *argument_array,
                                     std::index_sequence<INDEX...>)
    {
        constexpr INT32 RESULT_WORD_COUNT = std::is_void_v<RESULT> ? 0 : 1;
        constexpr INT32 FIRST_PARAMETER = RESULT_WORD_COUNT + (HAS_INSTANCE ? 1 : 0);
        const auto invoke = [&]() -> RESULT
        {
            if constexpr (HAS_INSTANCE)
            {
                typedef RESULT (*FUNCTION)(void *, PARAMETERS...);
                const FUNCTION function =
                    reinterpret_cast<FUNCTION>(const_cast<void *>(method.GetFunction()));
                return function(reinterpret_cast<void *>(argument_array[RESULT_WORD_COUNT]),
                                ReadArgument<PARAMETERS>(argument_array[FIRST_PARAMETER + INDEX])...);
            }
            else
            {
                typedef RESULT (*FUNCTION)(PARAMETERS...);
                const FUNCTION function =
                    reinterpret_cast<FUNCTION>(const_cast<void *>(method.GetFunction()));
                return function(ReadArgument<PARAMETERS>(argument_array[FIRST_PARAMETER + INDEX])...);
            }
        };
        if constexpr (std::is_void_v<RESULT>)
        {
            invoke();
            return 0;
        }
        else if constexpr (std::is_reference_v<RESULT>)
            return reinterpret_cast<META_METHOD_WORD>(&invoke());
        else
        {
            const RESULT result = invoke();
            *reinterpret_cast<RESULT *>(argument_array[0]) = result;
            if constexpr (std::is_pointer_v<RESULT>)
                return reinterpret_cast<META_METHOD_WORD>(result);
            else if constexpr (std::is_arithmetic_v<RESULT>)
                return META_METHOD_WORD(result);
            else
                return argument_array[0];
        }
    }
};

// The static trampoline of a member function: a plain function taking the instance first.
template <auto MEMBER> struct META_MEMBER_TRAMPOLINE_OF_;

template <typename CLASS, typename RESULT, typename... PARAMETERS, RESULT (CLASS::*MEMBER)(PARAMETERS...)>
struct META_MEMBER_TRAMPOLINE_OF_<MEMBER>
{
    static RESULT Call(void *instance, PARAMETERS... parameters)
    {
        return (static_cast<CLASS *>(instance)->*MEMBER)(std::forward<PARAMETERS>(parameters)...);
    }
    typedef META_FUNCTION_CALLER_OF_<RESULT, true, PARAMETERS...> CALLER;
};

template <typename CLASS, typename RESULT, typename... PARAMETERS,
          RESULT (CLASS::*MEMBER)(PARAMETERS...) const>
struct META_MEMBER_TRAMPOLINE_OF_<MEMBER>
{
    static RESULT Call(void *instance, PARAMETERS... parameters)
    {
        return (static_cast<const CLASS *>(instance)->*MEMBER)(std::forward<PARAMETERS>(parameters)...);
    }
    typedef META_FUNCTION_CALLER_OF_<RESULT, true, PARAMETERS...> CALLER;
};

// Sets the method's function and a caller of its shape: a static function is called as it is,
// a member function through its static trampoline.
template <auto FUNCTION> void SetMethodFunction(META_METHOD &method)
{
    if constexpr (std::is_member_function_pointer_v<decltype(FUNCTION)>)
    {
        typedef META_MEMBER_TRAMPOLINE_OF_<FUNCTION> TRAMPOLINE;
        method.SetFunction(reinterpret_cast<const void *>(&TRAMPOLINE::Call));
        method.SetCaller(new typename TRAMPOLINE::CALLER());
    }
    else
    {
        method.SetFunction(reinterpret_cast<const void *>(FUNCTION));
        method.SetCaller([]<typename RESULT, typename... PARAMETERS>(RESULT (*)(PARAMETERS...))
                         { return new META_FUNCTION_CALLER_OF_<RESULT, false, PARAMETERS...>(); }(FUNCTION));
    }
}
