/*
 * Checks which draw command an Image produces: a sprite when its name is found, a plain rect when
 * no name is set, and nothing when the name is unknown. Tests change the one image built by the
 * fixture and read back its command. Names are looked up in the current SpriteLibrary, which two
 * of the tests exchange for another while they run.
 */
#include "platform/ui/image.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class ImageTest : public test::UiTest {
 protected:
  ImageTest() {
    object = Panel("Skill", nullptr, {100, 100, 200, 100});
    image = object->GetComponent<Image>();
  }
  DrawCommand Only() {
    DrawList list = Draw();
    // A wrong count is recorded without ending the test. For an empty list a default command is
    // returned, so the first element is never read when there is none.
    EXPECT_EQ(list.Commands().size(), 1u);
    return list.Commands().empty() ? DrawCommand{} : list.Commands()[0];
  }

  GameObject* object = nullptr;
  Image* image = nullptr;
};

TEST_F(ImageTest, ASpriteIsFoundByNameAndDrawnOverTheRect) {
  image->SetSprite("icon");
  image->color = Color::Grey();
  auto command = std::get<DrawSpriteCommand>(Only());
  EXPECT_EQ(command.sprite, sprites.Find("icon"));
  EXPECT_EQ(command.dest, (Rect{100, 100, 200, 100}));
  EXPECT_EQ(command.tint, Color::Grey());
  EXPECT_EQ(command.pivot, (Vec2{0, 0}));
  EXPECT_EQ(command.fill, FillMethod::Simple);
}

TEST_F(ImageTest, FillsGoToTheRendererOrCutAPlainRect) {
  struct Case {
    std::string name;
    std::string sprite;
    FillMethod method;
    float amount;
    Rect rect;  // for a plain rect
  };
  // The plain rects are cut from the full 200x100 one at (100, 100). A quarter across leaves a
  // width of 50; a quarter up from the bottom leaves a height of 25, starting at y 100 + 75 = 175.
  const std::vector<Case> cases = {
      {"radial cool-down on a sprite", "icon", FillMethod::Radial360, 0.25f, {}},
      {"horizontal bar on a sprite", "bar", FillMethod::Horizontal, 0.5f, {}},
      {"amount clamped", "bar", FillMethod::Horizontal, 1.5f, {}},
      {"plain rect, horizontal", "", FillMethod::Horizontal, 0.25f, {100, 100, 50, 100}},
      {"plain rect, vertical from the bottom", "", FillMethod::Vertical, 0.25f, {100, 175, 200, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetSprite(c.sprite);
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    DrawCommand command = Only();
    if (c.sprite.empty()) {
      EXPECT_EQ(std::get<DrawRectCommand>(command).dest, c.rect);
    } else {
      // A sprite keeps its full rect and passes method and amount on to the renderer, with 1.5
      // limited to 1.
      const auto& sprite = std::get<DrawSpriteCommand>(command);
      EXPECT_EQ(sprite.fill, c.method);
      EXPECT_FLOAT_EQ(sprite.fillAmount, std::min(1.0f, c.amount));
      EXPECT_EQ(sprite.dest, (Rect{100, 100, 200, 100}));
    }
  }
}

TEST_F(ImageTest, NothingDrawnForAMissingSpriteAnEmptyFillOrARadialRect) {
  struct Case {
    std::string name;
    std::string sprite;
    FillMethod method;
    float amount;
  };
  // An unknown name does not fall back to a plain rect as an empty one does, and a radial fill has
  // no plain rect form.
  const std::vector<Case> cases = {
      {"unknown sprite name", "no_such_icon", FillMethod::Simple, 1},
      {"empty horizontal plain rect", "", FillMethod::Horizontal, 0},
      {"radial plain rect", "", FillMethod::Radial360, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetSprite(c.sprite);
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    EXPECT_TRUE(Draw().Commands().empty());
  }
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteCentred) {
  image->SetSprite("icon");  // 64x64 in a 200x100 rect
  image->preserveAspect = true;
  // The height limits the size: 64 grows to 100 both ways, and the spare 100 units of width are
  // split, so x is 100 + 50.
  EXPECT_EQ(std::get<DrawSpriteCommand>(Only()).dest, (Rect{150, 100, 100, 100}));
}

TEST_F(ImageTest, ASpriteSetByIdKeepsItsName) {
  image->SetSprite(sprites.Find("bar"));
  EXPECT_EQ(image->sprite, "test/bar");
  EXPECT_EQ(image->Sprite(), sprites.Find("bar"));
  // Sheets share names; the name kept must find the same sprite again, not the first of its name.
  const SpriteId relic = sprites.Find("relics/1");
  // Makes sure that the bare name really finds a different sprite; otherwise the check after the
  // reload would prove nothing.
  ASSERT_NE(relic, sprites.Find("1"));
  image->SetSprite(relic);
  test::FakeSprites reloaded;  // a reload finds the sprite again by the name kept
  SpriteLibrary::SetCurrent(&reloaded);
  EXPECT_EQ(image->Sprite(), reloaded.Find("relics/1"));
  // The local library ends with this test, so the fixture's one has to be current again before
  // then.
  SpriteLibrary::SetCurrent(&sprites);
  // Clearing by id also clears the name, which turns the image back into a plain rect.
  image->SetSprite(kNoSprite);
  EXPECT_EQ(image->sprite, "");
  EXPECT_TRUE(std::holds_alternative<DrawRectCommand>(Only()));
}

TEST_F(ImageTest, TheNameIsLookedUpAgainInANewLibrary) {
  image->SetSprite("icon");
  // Asks once before the exchange, so that a result remembered from the first library would show
  // up below.
  EXPECT_EQ(image->Sprite(), 0);
  test::FakeSprites other;  // same names, but this one is asked now
  SpriteLibrary::SetCurrent(&other);
  // Written straight to the field, without SetSprite, so the image has to notice the new name by
  // itself.
  image->sprite = "bar";
  EXPECT_EQ(image->Sprite(), 1);
  SpriteLibrary::SetCurrent(&sprites);
}

TEST_F(ImageTest, TransformRotationAndMirroringGoToTheSprite) {
  image->SetSprite("icon");
  object->transform().SetLocalRotation(30);  // counter-clockwise
  object->transform().SetLocalScale({-1, 1});
  auto command = std::get<DrawSpriteCommand>(Only());
  // The angle changes sign on its way into the command, and the negative x scale arrives as a
  // flip.
  EXPECT_FLOAT_EQ(command.rotation, -30);
  EXPECT_TRUE(command.flipX);
  EXPECT_FALSE(command.flipY);
}

}  // namespace
}  // namespace velkora
