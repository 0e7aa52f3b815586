// The engine memory `m`: every variable of the engine at its offset with its
// width. Save states copy `saveBlock` raw and the computer players read `m`
// directly, so these offsets are a file format: never move one.
// Multi-byte values are little-endian. The data segment has base 0, so a
// data-segment offset is also an offset into `m`. Pictures in the heap are
// named in heap_layout.h.
#pragma once

#include <cstdint>

#include "engine_field.h"

namespace blastra::layout {

inline constexpr uint32_t kEngineMemorySize = 4514840;
inline constexpr uint32_t kSlotCount = 8;

// --- Register block: emulated registers and flags --------------------------
inline constexpr Var<uint32_t> eax{0}, ebx{4}, ecx{8}, edx{12}, esi{16}, edi{20}, ebp{24};
// These names overlay the low halves of the 32-bit registers: `ax` is bytes 0 and 1 of `eax`, and
// a write to it leaves the upper 16 bits as they were. With 0x12345678 in `eax`, `ax` reads
// 0x5678, `al` 0x78 and `ah` 0x56.
inline constexpr Var<uint16_t> ax{0}, bx{4}, cx{8}, dx{12};
inline constexpr Var<uint8_t> al{0}, ah{1};
// Selectors are 16 bits wide but stand 4 bytes apart. The cold start points `fs` at the picture
// block and `es` at the VGA window.
inline constexpr Var<uint16_t> cs{32}, ds{36}, es{40}, fs{44};
inline constexpr Var<uint8_t> carryFlag{56}, zeroFlag{57}, directionFlag{58}, signFlag{59};
inline constexpr Var<uint8_t> littleEndianFlag{60};
// Tested after each port read in the retrace wait. `program()` takes a value of 1 as a pending
// yield and clears it; with another value it runs the cold start.
inline constexpr Var<uint8_t> yieldFlag{61};
inline constexpr Var<uint8_t> exitRequested{62};
inline constexpr Var<uint8_t> exitCode{63};

// --- Data segment, fixed part (not in save states) -------------------------
inline constexpr Var<uint32_t> scrollPos{0x99};
inline constexpr Var<uint32_t> menuFrameCounter{0x9D};
inline constexpr Area scrollBuffer{0xA1, 6 * 328};
inline constexpr uint32_t kScrollBufferPitch = 328;
inline constexpr Var<uint32_t> hurryTicks{0x851};
inline constexpr Var<uint32_t> soundRingWrite{0x865};
inline constexpr Area soundRing{0x869, 28};
inline constexpr Area soundRingCopy{0x885, 28};
inline constexpr Var<uint32_t> shadedPanelOff{0x8A1};
inline constexpr Area screenBuffer{0x8C8, 64000};
inline constexpr Area readyTemplate{0x108D2, 128};
inline constexpr Var<uint32_t> dataFileEnd{0x10952};
inline constexpr Var<uint8_t> picturesLoaded{0x1095E};
// One byte per scan code, 1 while the key is down. The 128 bytes end where `keyboardOn` begins, so
// code 128 would already read that variable.
inline constexpr Area scanKeys{0x1095F, 128};
inline constexpr Var<uint32_t> keyboardOn{0x109DF};
inline constexpr Var<uint8_t> triBombSoundFlag{0x109E3};
inline constexpr Var<uint8_t> alternateLoopsFlag{0x109E4};
inline constexpr Area scanCodeTable{0x10A03, 66};
// Six palettes of 768 bytes, overlapped by the names below: `titlePalette` is the first, and the
// round, round-won, match-won and draw palettes are the third to sixth. A write through one name
// shows in the other.
inline constexpr Area fadePalettes{0x10A67, 6 * 768};
inline constexpr Area titlePalette{0x10A67, 768};
inline constexpr Area roundPalette{0x11067, 768};
inline constexpr Area roundWonPalette{0x11367, 768};
inline constexpr Area matchWonPalette{0x11667, 768};
inline constexpr Area drawPalette{0x11967, 768};
inline constexpr Area blinkTable{0x11C67, 1024};
inline constexpr Var<uint8_t> byteSwapFlag{0x12067};
// Eight values a player: seven key codes, then -1 to mark the row as usable. `keyboardScan` skips
// a player whose eighth value differs. Player 2 has its codes at 16 to 22 and the mark at 23.
inline constexpr Table<int32_t, 64> keyCodeTable{0x12068};
inline constexpr Area scrollText{0x12168, 429};
inline constexpr uint8_t kScrollTextEnd = 0xDB;
// Lies inside `scrollText`, 20 bytes from its start (0x1217C - 0x12168), so writing these 3 bytes
// changes the scrolling text.
inline constexpr Area versionText{0x1217C, 3};
inline constexpr Area emptySlotText{0x12515, 128};
inline constexpr Area nameTemplate{0x12595, 128};
inline constexpr Table<uint8_t, 4> arena8CornerFrames{0x1463A};
inline constexpr Table<uint8_t, 32> arena8SideFrames{0x1463E};
inline constexpr Table<uint32_t, 16> demoTable{0x1469E};
inline constexpr Table<uint32_t, 41> pauseAnimationTable{0x146E2};
inline constexpr Table<uint32_t, 42> specialTexts{0x14786};
inline constexpr Table<uint32_t, 8> sickSpriteSet{0x1482E};
inline constexpr Area specialNames{0x1484E, 22 * 4};
inline constexpr Area dataFileName{0x148A6, 52};
inline constexpr Area rawLoadErrorText{0x148DA, 24};
inline constexpr Var<uint32_t> loaderOutputSize{0x14B9E};
inline constexpr Var<uint32_t> loaderFileHandle{0x14BA2};
// Two picture offsets, then the byte offset at which the list restarts; `matchWonPictureList` has
// four offsets before its end value. The end counts bytes, and a picture offset takes 4 of them.
inline constexpr Table<uint32_t, 3> drawPictureList{0x14C26};
inline constexpr Table<uint32_t, 5> matchWonPictureList{0x14C32};
inline constexpr Table<uint32_t, 8> boardSlotData{0x14C46};
inline constexpr Table<uint32_t, 8> waitApocalypseEnd{0x14C66};
inline constexpr Table<uint32_t, 8> boardBlocks{0x14C86};
inline constexpr Table<uint32_t, 8> boardItems{0x14CA6};
inline constexpr Table<uint32_t, 8> apocalypseTable{0x14CC6};
inline constexpr Table<uint32_t, 8> styleTime{0x14CE6};
// Indexed by `arenaNumber` - 1. Each entry is the offset in `m` of a list of picture offsets,
// which in turn are relative to `fs`.
inline constexpr Table<uint32_t, 8> arenaPictureLists{0x14D16};
inline constexpr Table<uint32_t, 8> medalRowsSelfie{0x1520A};
inline constexpr Table<uint32_t, 8> medalRowsColor{0x1522A};
inline constexpr Table<uint32_t, 8> medalRowsSex{0x1524A};
inline constexpr Table<uint32_t, 8> nameRowsSelfie{0x1526A};
inline constexpr Table<uint32_t, 8> nameRowsColor{0x1528A};
inline constexpr Table<uint32_t, 8> nameRowsSex{0x152AA};
inline constexpr Table<uint16_t, 16> medalFrames{0x152CA};
inline constexpr Table<uint32_t, 128> startPermutations{0x152EA};
inline constexpr Area pictureLoadErrorText{0x154EA, 75};
inline constexpr Table<int32_t, 17> joinCodes{0x15535};
// Starts 32 bytes into `joinCodes`, so its entries 0 to 7 are `joinCodes` entries 8 to 15.
inline constexpr Table<int32_t, 8> aiJoinCodes{0x15555};
// Holds entry sizes until the cold start replaces each with the running sum, up to a -1. With
// `keyboardOn` at 0, sizes 100, 50, -1 become 100, 150, -1 and `dataFileEnd` gets 150. A second
// run over the same table would add up sums instead of sizes.
inline constexpr Table<int32_t, 59> pictureEntryTable{0x15579};
inline constexpr Table<int32_t, 14> sampleEntryTable{0x15665};
inline constexpr Table<uint8_t, 9> arenaSequence{0x1569D};
inline constexpr uint8_t kArenaSequenceEnd = 66;
inline constexpr Table<uint8_t, 256> shadeTable{0x156B1};
inline constexpr Var<uint8_t> exitCodeSource{0x157B1};
inline constexpr Table<uint8_t, 16> diseaseTable{0x157B2};
inline constexpr Table<uint8_t, 8> wonTextColours{0x157C2};
inline constexpr Table<uint8_t, 8> textColours{0x157CA};
inline constexpr Table<uint16_t, 16> arena8BottomFrames{0x157D2};
inline constexpr Table<uint32_t, 32> arena2TileFrames{0x157F2};
inline constexpr Table<uint16_t, 14> drawingTable{0x15872};
inline constexpr Table<uint32_t, 8> templateSpriteSets{0x1588E};
inline constexpr Table<uint32_t, 8> templateSheetOffsets{0x158AE};
// The players' sprite rows and width, copied to `spriteRows` and `spriteWidth`.
inline constexpr Table<uint16_t, 8> templateRows{0x158CE};
inline constexpr Table<uint16_t, 8> templateWidths{0x158DE};
inline constexpr Table<int32_t, 8> templateAnchors{0x158EE};
inline constexpr Table<uint32_t, 8> templateExtraLives{0x1590E};
// The three height tables overlap. Entries 17 to 32 here are `hopHeights` entries 0 to 15, as
// (0x16AF0 - 0x16ACE) / 2 = 17, and `hopHeights` entries 41 to 49 are `jumpHeights` entries 0 to
// 8. A change to one value can therefore alter two tables.
inline constexpr Table<int16_t, 33> fallHeights{0x16ACE};
inline constexpr Table<int16_t, 50> hopHeights{0x16AF0};
inline constexpr Table<int16_t, 50> jumpHeights{0x16B42};
inline constexpr Table<uint32_t, 9> teamTableSelfie{0x16BD2};
inline constexpr Table<uint32_t, 9> teamTableColor{0x16BF6};
inline constexpr Table<uint32_t, 9> teamTableSex{0x16C1A};
inline constexpr Table<uint32_t, 8> bombRecordOffset{0x16C3E};
inline constexpr Table<uint8_t, 19> panTable{0x16C5E};

// The board slot record (one per arena): where each field of the 564 bytes
// lies, relative to the record's start.
inline constexpr uint32_t kSlotRecordSize = 564;
namespace slot_record {
// Each offset is the previous one plus that field's size: eight 2-byte x values fill bytes 0 to
// 15, so `startY` is 16. The first 208 bytes have the same length as the live tables from
// `playerX` to the end of `extraLives`.
inline constexpr uint32_t startX = 0, startY = 16, spriteData = 32, spriteSets = 144;
inline constexpr uint32_t extraLives = 176, defaultBombRecord = 208, slotBombRecords = 228;
inline constexpr uint32_t invincibility = 388, freeze = 420, playersInvincibility = 452;
inline constexpr uint32_t playersFreeze = 456, push = 460, walkShift = 492;
inline constexpr uint32_t playersPush = 524, playersRollers = 528, brickBonusTable = 532;
}  // namespace slot_record
inline constexpr uint32_t kBoardLayerSize = 416;
// One board layer plus a 4-byte mask, 416 + 4 = 420; `apocalypseGrid` and `apocalypseMask` lie
// together in `m` in the same way.
inline constexpr uint32_t kApocalypseBlockSize = 420;

// --- saveBlock: the engine part of a save state -----------------------------
inline constexpr Area saveBlock{0x16C71, 18302};
// Everything from here to `paletteDirty` lies in the save block and comes back with a restored
// state, so an index or count read from it may have any value.
inline constexpr Var<uint32_t> demoBitPosition{0x16C71};
inline constexpr Var<uint32_t> demoFrames{0x16C75};
inline constexpr Var<uint32_t> demoPlayers{0x16C79};
inline constexpr Var<uint32_t> demoPointer{0x16C7D};
inline constexpr Var<uint8_t> demoFlag{0x16C81};
inline constexpr Area playerSprites{0x16C82, 8 * 9};
// The 72 bytes of `playerSprites` cover this table and `resultsSnapshot`, so `spriteRecordStep`
// overwrites both; results stored here last until the next record step.
inline constexpr Table<uint32_t, 9> resultsVictories{0x16C82};
inline constexpr Area resultsSnapshot{0x16CA6, 4 * 4 + 2};
inline constexpr Var<uint32_t> pictureDelay{0x16CCA};
// Lies in the save block, unlike the engine stack: with 1 or 2 a restored state needs no
// continuation record, while 0 relies on the one on the stack.
inline constexpr Var<uint8_t> resumePoint{0x16CCE};
inline constexpr Table<uint32_t, 80> scrollingObjects{0x16CCF};
// The amount in `hiddenSpriteRows` as bytes, 320 to a row: 4 hidden rows give 1280. The record
// step sets both to 0 for a slot that is not jumping.
inline constexpr Table<uint32_t, 8> hiddenSpriteBytes{0x16E0F};
inline constexpr Table<uint32_t, 8> hiddenSpriteRows{0x16E2F};
inline constexpr Var<uint32_t> setupWord37440{0x16E4F};
inline constexpr Var<uint32_t> setupWord4{0x16E53};
inline constexpr Var<uint32_t> setupWord120{0x16E57};
inline constexpr Var<uint32_t> skyBombLevel{0x16E5B};
inline constexpr Var<uint32_t> skyBombDelay{0x16E5F};
inline constexpr Table<uint32_t, 19> skyBombDelayTable{0x16E63};
inline constexpr Var<uint32_t> skyBombPhase{0x16EAF};
inline constexpr uint32_t kSkyBombDropSize = 12;
inline constexpr Area skyBombDropTable{0x16EB3, 31 * kSkyBombDropSize};
inline constexpr Var<uint32_t> skyBombStep{0x17027};
inline constexpr Var<uint32_t> quakeFrames{0x1702B};
inline constexpr Var<uint32_t> demoIndex{0x1702F};
inline constexpr Var<uint32_t> idleFrames{0x17033};
inline constexpr Var<uint32_t> idleReload{0x17037};
inline constexpr Var<uint32_t> arena2Timer{0x1703B};
inline constexpr Var<uint32_t> textColourIndex{0x1703F};
inline constexpr Var<uint32_t> menuInputDelay{0x17043};
inline constexpr Var<uint32_t> playerSlotLimit{0x17047};
inline constexpr Table<uint32_t, 16> monsterTurnTable{0x1704B};
inline constexpr Table<uint32_t, 8> monsterTurnIndex{0x1708B};
inline constexpr Table<uint32_t, 8> demoTurnIndexes{0x170AB};
inline constexpr Table<uint32_t, 8> reverseDirection{0x170CB};
inline constexpr Table<uint32_t, 64> unusedConstantTable{0x170EB};
inline constexpr Var<uint32_t> drawScreenTimer{0x171EB};
inline constexpr Var<uint32_t> wonScreenTimer{0x171EF};
inline constexpr Var<uint32_t> matchWonTimer{0x171F3};
inline constexpr Var<uint32_t> noSurvivorDelay{0x171FF};
inline constexpr Var<uint32_t> roundTimer{0x17203};
inline constexpr Var<uint32_t> titleCountdown{0x17207};
inline constexpr Var<uint32_t> arenaPictureIndex{0x1720B};
inline constexpr Var<uint32_t> drawPictureIndex{0x1720F};
inline constexpr Var<uint32_t> winPictureIndex{0x17213};
inline constexpr Var<uint32_t> decorTimer{0x17217};
inline constexpr Var<uint32_t> resultsAnim{0x1721B};
inline constexpr Var<uint32_t> frameNumber{0x17223};
// The five board layers from here to `presenceGrid` lie back to back, 416 bytes each. A cell has
// the same index in each of them, and an index of 416 runs into the next layer.
inline constexpr Area blockGrid{0x17227, kBoardLayerSize};
inline constexpr Area itemGrid{0x173C7, kBoardLayerSize};
inline constexpr Area slideOffsetX{0x17567, kBoardLayerSize};
inline constexpr Area slideOffsetY{0x17707, kBoardLayerSize};
inline constexpr Area presenceGrid{0x178A7, kBoardLayerSize};
inline constexpr Table<uint32_t, 8> inputDir{0x17A47};
// Set in an `inputDir` value while no direction key is held; the low bits
// keep the direction faced.
inline constexpr uint32_t kNoDirection = 0x80;
inline constexpr Table<uint32_t, 8> playerMoving{0x17A67};
inline constexpr Table<uint32_t, 8> monsterTurnTimer{0x17A87};
inline constexpr Table<uint32_t, 8> lastDirection{0x17AA7};
inline constexpr Table<uint8_t, 32> inputAction{0x17AC7};
inline constexpr Table<uint32_t, 8> playerState{0x17AE7};
// `playerState` values: alive, then 2..15 while dying, then dead.
inline constexpr uint32_t kAlive = 1;
inline constexpr uint32_t kDead = 16;
inline constexpr Table<uint32_t, 8> victoryCount{0x17B07};
inline constexpr Var<uint32_t> winnerSlot{0x17B27};
inline constexpr Table<uint32_t, 9> playerTeam{0x17B2B};
inline constexpr Table<uint32_t, 5> defaultBombRecord{0x17B4F};
inline constexpr Table<uint32_t, 40> slotBombRecords{0x17B63};
inline constexpr Table<uint32_t, 8> playerCell{0x17C03};
inline constexpr Var<uint32_t> levelIndex{0x17C23};
inline constexpr Var<uint32_t> playerCount{0x17C27};
inline constexpr Var<uint8_t> aiJoinCount{0x17C2B};
inline constexpr Var<uint32_t> monsterCount{0x17C2C};
inline constexpr Var<uint32_t> bombsForbidden{0x17C30};
inline constexpr Table<uint32_t, 40> bombRecord{0x17C34};
// Five words a slot: slot 3 owns words 15 to 19 of the 40, starting 60 bytes in.
inline constexpr uint32_t kBombRecordWords = 5;
inline constexpr Table<uint16_t, 8> playerX{0x17CD4};
inline constexpr Table<uint16_t, 8> playerY{0x17CE4};
// Added to `spriteBase`, or to a jump base, to give the sheet offset; `kNoSprite` goes into the
// record without a base.
inline constexpr Table<uint16_t, 8> playerSprite{0x17CF4};
inline constexpr Table<uint32_t, 8> spriteBase{0x17D04};
inline constexpr Table<uint16_t, 8> spriteRows{0x17D24};
inline constexpr Table<uint16_t, 8> spriteWidth{0x17D34};
// Signed, in screen bytes: -320 draws the sprite one row higher, 4 moves it 4 pixels right.
// Jumping slots use a fixed raise instead.
inline constexpr Table<int32_t, 8> spriteAnchor{0x17D44};
inline constexpr Table<uint32_t, 8> playerSpriteSet{0x17D64};
inline constexpr Table<uint32_t, 8> extraLives{0x17D84};
inline constexpr Table<uint32_t, 8> blinkHidden{0x17DA4};
inline constexpr Table<uint32_t, 8> pushBonus{0x17DC4};
inline constexpr Table<uint32_t, 8> rollersBonus{0x17DE4};
inline constexpr Table<uint32_t, 8> walkAnimShift{0x17E04};
inline constexpr Table<uint32_t, 8> bombTapCounter{0x17E24};
inline constexpr Table<uint32_t, 8> triBombBonus{0x17E44};
inline constexpr Table<uint32_t, 8> invincibilityTimer{0x17E64};
inline constexpr Table<uint32_t, 8> freezeTimer{0x17E84};
inline constexpr Table<uint32_t, 8> jumpBonus{0x17EA4};
inline constexpr Table<uint32_t, 8> jumpState{0x17EC4};
inline constexpr Table<uint32_t, 8> jumpCounter{0x17EE4};
// In screen bytes, 320 to a row, while `jumpHeight` is compared with `playerY` in rows. The record
// step uses both, so they have to describe the same height.
inline constexpr Table<uint32_t, 8> jumpScreenOffset{0x17F04};
inline constexpr Table<uint32_t, 8> jumpHeight{0x17F24};
inline constexpr Table<uint32_t, 8> jumpRequest{0x17F44};
inline constexpr Table<uint32_t, 8> jumpMoveLimit{0x17F64};
inline constexpr Var<uint8_t> replayMode{0x17F84};
// The codes `replayMode` takes; save states hold them, so they never change.
inline constexpr uint8_t kReplayModeOff = 0;
inline constexpr uint8_t kReplayModePlaying = 2;
inline constexpr Var<uint8_t> gamePhase{0x17F85};
// The codes `gamePhase` takes; save states hold them, so they never change.
inline constexpr uint8_t kPhaseRunning = 3;
inline constexpr uint8_t kPhaseNextRound = 37;
inline constexpr uint8_t kPhaseDraw = 68;
inline constexpr uint8_t kPhaseBackToMenu = 77;
inline constexpr uint8_t kPhaseMatchWon = 86;
inline constexpr uint8_t kPhaseRoundWon = 90;
inline constexpr Var<uint8_t> decorOff{0x17F86};
inline constexpr Var<uint8_t> arenaNumber{0x17F88};
inline constexpr Var<uint8_t> resultsTeamMode{0x17F89};
inline constexpr Var<uint8_t> pauseState{0x17F8A};
inline constexpr Area suddenDeathDigits{0x17F8B, 2};
inline constexpr Var<uint16_t> suddenDeathSlide{0x17F8D};
inline constexpr Var<uint16_t> timeLeft{0x17F8F};
inline constexpr Var<uint32_t> jumpShadowSizes{0x17F91};
inline constexpr Table<uint16_t, 8> jumpShadowPos{0x17F95};
inline constexpr Area blockDrawList{0x17FA5, 0x18383 - 0x17FA5};
// Lies 32 bytes into `blockDrawList`, so filling that list past its first 32 bytes changes it.
inline constexpr Var<uint8_t> medalBlink{0x17FC5};
inline constexpr Area itemDrawList{0x18383, 0x18761 - 0x18383};
inline constexpr Table<uint32_t, 8> controlCode{0x18761};
inline constexpr Table<int32_t, 8> demoControlCodes{0x18781};
inline constexpr Table<uint32_t, 8> nameState{0x187A1};
inline constexpr Table<uint32_t, 8> nameRepeat{0x187C1};
inline constexpr Var<uint32_t> furtherKeyTables{0x187E1};
// `keyTables` holds 512 / 64 = 8 tables: `humanKeys`, `aiKeys` and six more. `anyKeyPressed` cuts
// `furtherKeyTables` to this, because a saved count of 7 would read on past the tables into
// `keyboardKeys`.
inline constexpr uint32_t kFurtherKeyTablesRoom = 6;
inline constexpr Area lastName{0x187E5, 4};
inline constexpr Area demoKeys{0x187E9, 64};
inline constexpr Area humanKeys{0x18829, 64};
inline constexpr Var<uint8_t> startFlag{0x18829 + 56};
inline constexpr Var<uint8_t> anyKeyFlag{0x18829 + 58};
inline constexpr uint32_t kAnyKeyByte = 58;
inline constexpr Area aiKeys{0x18869, 64};
inline constexpr Area keyTables{0x18829, 512};
// Eight players with 7 key bytes make 56, followed by the start, escape and any-key flags at 56,
// 57 and 58. The start and any-key flags have the same places in `humanKeys`, so one copy moves
// keys and flags together.
inline constexpr Area keyboardKeys{0x18A29, 59};
inline constexpr Var<uint8_t> keyboardStart{0x18A61}, keyboardEscape{0x18A62}, keyboardAnyKey{0x18A63};
inline constexpr Area playerNames{0x18A64, 128};
inline constexpr Table<uint32_t, 8> jumpSpriteBase{0x18C6A};
inline constexpr Table<uint32_t, 8> sickJumpSpriteBase{0x18C8A};
inline constexpr Table<uint32_t, 40> jumpSpriteSets{0x18CAA};
inline constexpr Area apocalypseGrid{0x18D4A, kBoardLayerSize};
inline constexpr Var<uint32_t> apocalypseMask{0x18EEA};
inline constexpr Var<uint8_t> gameMode{0x18EEE};
// The codes `gameMode` takes; save states hold them, so they never change.
inline constexpr uint8_t kGameModeMenu = 'S';
inline constexpr uint8_t kGameModeRunning = 1;
inline constexpr Area slotTexts{0x18EF3, 8 * 128};
inline constexpr Table<uint16_t, 16> playerDisease{0x192F3};
inline constexpr Var<uint8_t> suddenDeathStarted{0x19313};
inline constexpr Var<uint8_t> suddenDeathDivider{0x19314};
inline constexpr Var<uint8_t> menuFrameMark{0x19315};
inline constexpr Var<uint8_t> skipLoaderFlag{0x19317};
inline constexpr Var<uint8_t> turboFlag{0x19318};
inline constexpr Var<uint8_t> keyboardAnyKeySeen{0x1931B};
inline constexpr Var<uint8_t> teamModeSetting{0x1931D};
inline constexpr Table<uint8_t, 99> brickBonusSequence{0x19320};
inline constexpr Var<uint32_t> brickBonusCounter{0x19383};
inline constexpr Table<uint8_t, 16> monsterDropTable{0x19387};
inline constexpr Var<uint32_t> monsterDropCounter{0x19397};
inline constexpr Table<uint8_t, 32> brickBonusTable{0x1939B};
inline constexpr Var<uint8_t> drawingOff{0x193BB};
inline constexpr Var<uint8_t> screenFlag{0x193BC};
inline constexpr Var<uint8_t> pauseRequest{0x193BD};
inline constexpr Var<uint8_t> pauseDebounce{0x193BE};
inline constexpr Var<uint8_t> clockDivider{0x193BF};
inline constexpr Var<uint8_t> escapeFlag{0x193C0};
inline constexpr Var<uint8_t> apocalypseActive{0x193C1};
inline constexpr Area menuPalette{0x193C2, 768};
// Fades change this copy and leave the target palettes untouched. It is saved along with
// `screenFlag`, so a state taken in mid-fade carries on from the same colours.
inline constexpr Area workPalette{0x196C2, 768};
inline constexpr Var<uint32_t> bombCount{0x199C2};
// 247 * 24 = 5928 bytes (0x1728) fill the room up to `dacPalette`; one more slot would overwrite
// that palette.
inline constexpr uint32_t kBombSlots = 247;
inline constexpr uint32_t kBombInfoSize = 24;
inline constexpr Area bombTable{0x199C6, kBombSlots * kBombInfoSize};
inline constexpr Area dacPalette{0x1B0EE, 768};
inline constexpr Var<uint8_t> paletteDirty{0x1B3EE};

// `bombInfo` record: field offsets inside one 24-byte bomb-table slot.
namespace bomb_info {
// The first three fields have 4 bytes each, and from `flame` on they have 2, ending at 24. The
// flame of bomb 2 is at 2 * 24 + 12 = byte 60 of `bombTable`.
inline constexpr uint32_t owner = 0, timer = 4, cell = 8, flame = 12, remote = 14;
inline constexpr uint32_t slideX = 16, slideY = 18, offsetX = 20, offsetY = 22;
}  // namespace bomb_info

// --- Selectors, stack and heap ---------------------------------------------
inline constexpr Var<uint32_t> selectorCount{0x1B3EF};
inline constexpr uint32_t kSelectorSlots = 128;
inline constexpr Table<uint32_t, kSelectorSlots> selectorBase{0x1B3F3};
// Set to 0 when a call starts at a loop top, which drops old continuation records; otherwise each
// yield would leave one more on the stack.
inline constexpr Var<uint32_t> stackPointer{0x1B5F3};
inline constexpr Area engineStack{0x1B5F7, 16384};
inline constexpr uint32_t kContinuationRecordSize = 192;
inline constexpr Var<uint32_t> heapUsed{0x1F5F7};
inline constexpr Area heap{0x1F5FB, 4194304};
// Passed to DPMI in two halves, 0x38 and 0x5FFF, as the block size and again as the selector
// limit. It is 3694591 bytes, less than the 4194304 of `heap`.
inline constexpr uint32_t kHeapBlockSize = 0x385FFF;
inline constexpr Area unusedAfterHeap{0x41F5FB, 64000};
inline constexpr Area vgaWindow{0x42EFFB, 128000};
inline constexpr Area dataPath{0x44E3FB, 8};
inline constexpr Area copyScratch{0x44E403, 16};
inline constexpr Area tailPadding{0x44E413, 5};

static_assert(tailPadding.end() == kEngineMemorySize);
// Selectors, stack and heap start right after the save block, so copying a state back leaves them
// alone.
static_assert(saveBlock.end() == selectorCount.offset);
static_assert(bombTable.end() == dacPalette.offset);

}  // namespace blastra::layout
