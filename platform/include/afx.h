// The framework's foundation: its debugging aids, run-time class information and CObject, the
// root of every framework class that has a run-time class.
#pragma once

#include "afxstr.h"
#include "windows.h"

class CArchive;
class CObject;

// A place in one of the framework's lists, for the Get...Position / GetNext... walks; null
// once the walk is past the end.
struct AfxListPlace;
using POSITION = AfxListPlace*;

// ---- debugging ----
// ASSERT, VERIFY and TRACE work in debug builds only (no NDEBUG); a release build keeps
// VERIFY's expression and evaluates no TRACE arguments, so nothing is logged.
void AfxTrace(LPCSTR format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void AfxAssertFailedLine(LPCSTR file, int line);
void AfxAssertValidObject(const CObject* object, LPCSTR file, int line);

#ifndef NDEBUG
#define ASSERT(f)                                       \
    do {                                                \
        if (!(f))                                       \
            ::AfxAssertFailedLine(__FILE__, __LINE__);  \
    } while (0)
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(object) ::AfxAssertValidObject(object, __FILE__, __LINE__)
#define DEBUG_ONLY(f) (f)
#define TRACE ::AfxTrace
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(object) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#define TRACE 1 ? (void)0 : ::AfxTrace
#endif
#define TRACE0(text) TRACE("%s", text)
#define TRACE1(format, p1) TRACE(format, p1)
#define TRACE2(format, p1, p2) TRACE(format, p1, p2)
#define TRACE3(format, p1, p2, p3) TRACE(format, p1, p2, p3)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

// ---- run-time classes ----
// One per class that declares it, built at compile time; every one is also listed under its
// name, so that a class can be created from its name alone.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for a class that is not serialisable
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // the list of classes by name

    // A new object of the class; null for a class that is not dynamically creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* baseClass) const;
    static CRuntimeClass* FromName(LPCSTR className);
    static CObject* CreateObject(LPCSTR className);
};

// Adds a run-time class to the list by name, during static initialisation.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static CRuntimeClass class##class_name;       \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The archive operators of serialisable classes belong with the archive.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name), wSchema, pfnNew, \
                                                   RUNTIME_CLASS(base_class_name), nullptr};                 \
    static const AFX_CLASSINIT afxClassInit_##class_name(RUNTIME_CLASS(class_name));                        \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
    CObject* class_name::CreateObject() { return new class_name; }   \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)        \
    CObject* class_name::CreateObject() { return new class_name; }   \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// ---- CObject ----
class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    virtual void Serialize(CArchive& archive);
    // Checks the object's invariants in debug builds; the base checks nothing.
    virtual void AssertValid() const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
};

// `object` when it is of `runtimeClass` (or derived from it), else null.
CObject* AfxDynamicDownCast(CRuntimeClass* runtimeClass, CObject* object);
// `object`, asserted in debug builds to be of `runtimeClass`.
CObject* AfxStaticDownCast(CRuntimeClass* runtimeClass, CObject* object);

#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(::AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))
#define STATIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(::AfxStaticDownCast(RUNTIME_CLASS(class_name), object)))
