// Game-state accessors: the questions the front end and the computer players
// ask about the game, answered from the engine memory, and the few changes
// they make. `p` is a player slot 0..7 (an index outside reads nothing of
// use: the engine memory's checks answer 0). Predicates answer 0 or 1.
// Front end's thread only.
#pragma once

#include <cstdint>

namespace blastra {

// Plain readers.
int numberOfPlayers();
int isAlive(int p);
int isDead(int p);
int nbLives(int p);
int invincibility(int p);
int isAIActiveForPlayer(int p);
int hasRemote(int p);
int hasPush(int p);
int hasRollers(int p);
int hasTriBomb(int p);
int flameSize(int p);
int hasAnyDisease(int p);
int hasSpeedDisease(int p);
int hasSlowDisease(int p);
int hasDiarrheaDisease(int p);
int hasInvertedDisease(int p);
int hasConstipationDisease(int p);
int hasSmallBombDisease(int p);
int xPlayer(int p);
int yPlayer(int p);
int cellPlayer(int p);
int inTheMenu();
int isGameActive();
int isAboutToWin();
int isDrawGame();
int won();
int replay();
int level();
int teamMode();
int isApocalypseSoon();
int isInTheApocalypse();
int isGamePaused();
int someHumanPlayersAlive();
int someHumanPlayersNotDead();
int debugTracesPlayer(int p);
int tracesDecisions(int p);

// Writers.
void chooseLevel(int n);
void setTeamMode(int n);
void setFrameNumber(int n);
void setDisease(int p, int kind, int time);
void pressESC();
void pauseGameButton();

// Rules.
int pixelsPerFrame(int p);
int framesToCrossACell(int p);
int isInMiddleOfCell(int p);
int nbBombsLeft(int p);
int bonusPlayerWouldLike(int p, int type);
int victories(int p);
int isSuicideOK(int p);
int dangerousCellForMonster(int p);

// True once for each rise of the number of living players with a disease.
int playerGotDisease();

// True on exactly one call after a paused running round stops being paused.
int isGameUnPaused();

// Whether the local date, read on the first call, lies in 20..31 December;
// every later call answers the same for the life of the loaded core.
int isXmasPeriod();

// Where isXmasPeriod reads the local date: month 1..12 and day 1..31.
// The default reads the system's local time.
struct LocalDate {
  int month;
  int day;
};
using LocalDateSource = LocalDate (*)();
void setLocalDateSource(LocalDateSource source);

// Forgets the accessors' own state (disease count, un-pause latch, date
// answer), as for a freshly loaded core.
void accessors_reset();

}  // namespace blastra
