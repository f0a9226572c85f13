// Run-time classes, CObject and the debugging aids.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "afx.h"

namespace {

// Constant-initialised, so classes registered during static initialisation of any file find it.
CRuntimeClass* g_firstClass = nullptr;

}  // namespace

// Puts the class at the head of the list, whatever order the files' static objects are built in.
// FromName therefore meets the class registered last first, which decides between two of the same
// name.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass)
{
    newClass->m_pNextClass = g_firstClass;
    g_firstClass = newClass;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr) {
        TRACE("%s is not dynamically creatable\n", m_lpszClassName);
        return nullptr;
    }
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const
{
    // Starts at the class itself, so a class counts as derived from itself. Classes are compared
    // by address, not by name.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == baseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
    if (className == nullptr)
        return nullptr;
    for (CRuntimeClass* c = g_firstClass; c != nullptr; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className)
{
    CRuntimeClass* found = FromName(className);
    return found ? found->CreateObject() : nullptr;
}

// The root class: it has no base, which ends the walk in IsDerivedFrom, and no creation function.
// 0xFFFF is the value IsSerializable reads as not serializable.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT afxClassInit_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF ? TRUE : FALSE; }

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

CObject* AfxDynamicDownCast(CRuntimeClass* runtimeClass, CObject* object)
{
    return object != nullptr && object->IsKindOf(runtimeClass) ? object : nullptr;
}

CObject* AfxStaticDownCast(CRuntimeClass* runtimeClass, CObject* object)
{
    // Only the assertion looks at the class; a mismatch does not turn the result into null as it
    // does in AfxDynamicDownCast.
    ASSERT(object == nullptr || object->IsKindOf(runtimeClass));
    (void)runtimeClass;
    return object;
}

void AfxTrace(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void AfxAssertFailedLine(LPCSTR file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, line %d\n", file, line);
    // Does not return, so AfxAssertValidObject never goes on to use a null object.
    std::abort();
}

void AfxAssertValidObject(const CObject* object, LPCSTR file, int line)
{
    if (object == nullptr)
        AfxAssertFailedLine(file, line);
    object->AssertValid();
}
