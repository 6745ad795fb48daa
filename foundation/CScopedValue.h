// CScopedValue: gives a variable a value for the length of a scope, and puts
// the value it had back however the scope is left, exceptions included.
//
//     const CScopedValue<CInstallFile*> current(page.m_pCurrentFile, &file);
#pragma once

template <class T>
class CScopedValue
{
public:
    CScopedValue(T& variable, T value) : m_variable(variable), m_previous(variable) { m_variable = value; }
    ~CScopedValue() { m_variable = m_previous; }
    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;

private:
    T& m_variable;
    T m_previous;
};
