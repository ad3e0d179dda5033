#pragma once
// The content check's asset checks. Sprites: every name that a template, a layout or a world file gives
// a SpriteRenderer or an Image (`sprite`), every sprite key of a clip in anim/, and the icon of every
// enemy, weapon, relic and trap (its sheet's sprite named by its idx) must be drawn as an SVG under
// art/, where the build rasterises the sheets from. Sounds: every cue the sound system plays, by default
// or as a layout sets it, and every button's own clip must be among the sounds the build synthesised
// (the list sounds.txt the synthesiser writes beside them).

namespace velkora {

class ContentCheckContext;

void CheckSpritesDrawn(ContentCheckContext& c);
// Against the sounds of the folder the game plays them from (AudioService::DefaultClipDirectory, so
// $VELKORA_SOUND_DIR when set).
void CheckCuesSynthesised(ContentCheckContext& c);

}  // namespace velkora
