"""One question as we author it, and the game's enumeration values it is stored with.

Every entry is written once, in both languages side by side, so that the English and the
Hindi bank always hold the same questions under the same ids.
"""
from dataclasses import dataclass

from place_kinds import BY_NAME, KINDS

# Question.grade
LEVEL_1, LEVEL_2, LEVEL_3 = 0, 1, 2
GRADE_NAMES = {LEVEL_1: "LEVEL_1", LEVEL_2: "LEVEL_2", LEVEL_3: "LEVEL_3"}

# Question.Type (ANY is the selection wildcard and is never authored)
NORMAL, DROPPABLE, ANY, SCRAMBLED = 0, 1, 2, 3
TYPE_NAMES = {NORMAL: "NORMAL", DROPPABLE: "DROPPABLE", ANY: "ANY", SCRAMBLED: "SCRAMBLED"}

# Question.Character: the number also names the picture "Sprites/Droppables/<n>".
# FLAG is planted on a place; the "Flagspert" achievement counts right drag answers whose
# English question says "flag".
NO_CHARACTER, TIGER, ELEPHANT, RHINO, LION, REDPANDA, BLACKBUCK, FLAG = range(8)
CHARACTER_NAMES = {NO_CHARACTER: "NONE", TIGER: "TIGER", ELEPHANT: "ELEPHANT", RHINO: "RHINO",
                   LION: "LION", REDPANDA: "REDPANDA", BLACKBUCK: "BLACKBUCK", FLAG: "FLAG"}

# Question.MapType (carried by the file; rivers questions say RIVERS, all others POLITICAL)
POLITICAL, RIVERS = 0, 4

# Question.Label: only the labels of the game's place kinds (place_kinds.py, written from
# the game's table) have places the player can pick on the map.
STATES = BY_NAME["NONE"].label
NATIONAL_PARKS = BY_NAME["NATIONAL_PARKS"].label
RIVER_NAMES = BY_NAME["RIVER_NAMES"].label
CITY_NAMES = BY_NAME["CITY_NAMES"].label
MOUNTAIN_NAMES = BY_NAME["MOUNTAIN_NAMES"].label
LABEL_NAMES = {kind.label: kind.label_name for kind in KINDS}

# The game's version code; entries above it are skipped by the round's selection.
GAME_VERSION = 100


@dataclass(frozen=True)
class Entry:
    """A question in both languages. `place` is the map object name of the answer.

    `en` and `hi` are (question, first clue, second clue, third clue); the first clue is
    the hint the player can buy, so it helps without naming the answer.
    """
    id: int
    label: int
    place: str
    en: tuple
    hi: tuple
    type: int = NORMAL
    character: int = NO_CHARACTER
    app_version: int = 0
    grade: int = -1   # set from the grade module that holds the entry


def q(id, label, place, en, hi, scrambled=False, drag=NO_CHARACTER, app_version=0):
    """Shorthand used by the grade modules: `drag=TIGER` makes a drag question with that
    animal, `scrambled=True` a question that also shows the answer's letters shuffled."""
    assert not (scrambled and drag), f"{id}: a question is either dragged or scrambled"
    kind = DROPPABLE if drag else (SCRAMBLED if scrambled else NORMAL)
    return Entry(id=id, label=label, place=place, en=tuple(en), hi=tuple(hi), type=kind,
                 character=drag, app_version=app_version)
