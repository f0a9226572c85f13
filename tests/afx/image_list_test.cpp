/*
 * Follows an image list through its wrapper's life: creation, filling, explicit deletion,
 * detaching and the wrapper's end. A bare handle kept outside the wrapper's scope shows each time
 * who owned the list.
 */
#include "afx_test.h"
#include "afxcmn.h"

namespace afxtest {
namespace {

class ImageListWrapperTest : public AfxTest {};

TEST_F(ImageListWrapperTest, OwnsItsListAndDestroysItOnce)
{
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    HIMAGELIST kept = nullptr;
    {
        CImageList images;
        EXPECT_EQ(images.GetSafeHandle(), nullptr);
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR4, 1, 0));
        kept = images;
        EXPECT_EQ(images.Add(icon), 0);
        // The same icon again becomes a second image with its own index.
        EXPECT_EQ(images.Add(icon), 1);
        EXPECT_EQ(images.GetImageCount(), 2);
        EXPECT_EQ(ImageList_GetImageCount(kept), 2);
    }
    // Gone with its wrapper, and only then.
    EXPECT_FALSE(ImageList_Destroy(kept));

    CImageList images;
    images.Create(32, 32, ILC_COLOR4, 1, 0);
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
    EXPECT_FALSE(images.DeleteImageList());

    // A detached list outlives the wrapper.
    {
        CImageList owner;
        owner.Create(16, 16, ILC_COLOR4, 1, 0);
        kept = owner.Detach();
    }
    EXPECT_TRUE(ImageList_Destroy(kept));
}

}  // namespace
}  // namespace afxtest
