/*
 * Checks that the framework can find the series document's runtime class by name, read its size
 * and base from it and create an instance, and that an unknown name or a class without dynamic
 * creation yields null.
 */
#include "CSinuscribeDoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DocumentClass, IsCreatedByTheFrameworkFromItsName)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CSinuscribeDoc");
    ASSERT_EQ(pClass, RUNTIME_CLASS(CSinuscribeDoc));
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CSinuscribeDoc)));
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)));

    // The caller owns what CreateObject returns, so the pointer deletes it.
    const std::unique_ptr<CObject> object(pClass->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CSinuscribeDoc)));
    EXPECT_EQ(static_cast<CSinuscribeDoc*>(object.get())->m_bLoaded, 0);
}

TEST(DocumentClass, UnknownClassNamesCreateNothing)
{
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CDocument)->CreateObject(), nullptr) << "CDocument is abstract to the framework";
}

} // namespace
