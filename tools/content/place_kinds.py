"""The kinds of place a question is answered with, one row per label.

Written by tools/content/write_place_kinds.cpp from the game's own table
(src/content/PlaceKinds.h); never edit it by hand. tools/check-generated.sh
place-kinds fails when this copy is stale.

label, label_name     Question.Label value and name
word                  how a message names one place of the kind
tag                   the tag word of the kind's map objects (matched by "contains")
layer                 the map layer object holding them, under "Map"
physics_layer         the physics layer of their colliders
map_file, map_member  the file under assets/map listing them, and its array (None: a catalogue)
always_shown          the layer stays on between questions
highlight_in_place    a picked place is recoloured where it lies, not grown
drag_match            how the drag question tells a place of the kind: "tag" or "object name"
answer_match          how an answer finds its place: "shown name" or "catalogue look-up"
catalogue, list_member, saved_file, max_shown, min_distance
                      the labelled markers: packaged catalogue, its list member, the
                      authoring export, labels per question, world units between labels
minimum_per_grade     questions of the kind every grade holds
outside_state_tolerance
                      world units a place may lie outside its state or course
"""
from collections import namedtuple

PlaceKind = namedtuple("PlaceKind", [
    "label", "label_name", "word", "tag", "layer", "physics_layer", "map_file", "map_member",
    "always_shown", "highlight_in_place", "drag_match", "answer_match", "catalogue", "list_member",
    "saved_file", "max_shown", "min_distance", "minimum_per_grade", "outside_state_tolerance"])

KINDS = (
    PlaceKind(label=0, label_name="NONE", word="state", tag="State",
              layer="mStates", physics_layer=8, map_file="states.json", map_member="states",
              always_shown=True, highlight_in_place=False, drag_match="tag",
              answer_match="shown name", catalogue=None, list_member=None,
              saved_file=None, max_shown=0, min_distance=0.0,
              minimum_per_grade=1, outside_state_tolerance=0.0),
    PlaceKind(label=1, label_name="NATIONAL_PARKS", word="national park", tag="National Park",
              layer="mNationalParks", physics_layer=11, map_file="national_parks.json", map_member="nationalParks",
              always_shown=False, highlight_in_place=False, drag_match="tag",
              answer_match="shown name", catalogue=None, list_member=None,
              saved_file=None, max_shown=0, min_distance=0.0,
              minimum_per_grade=1, outside_state_tolerance=0.0),
    PlaceKind(label=4, label_name="RIVER_NAMES", word="river", tag="River",
              layer="mRivers", physics_layer=10, map_file="rivers.json", map_member="rivers",
              always_shown=False, highlight_in_place=True, drag_match="object name",
              answer_match="shown name", catalogue=None, list_member=None,
              saved_file=None, max_shown=0, min_distance=0.0,
              minimum_per_grade=1, outside_state_tolerance=0.3),
    PlaceKind(label=5, label_name="CITY_NAMES", word="city", tag="City",
              layer="mCities", physics_layer=12, map_file=None, map_member=None,
              always_shown=False, highlight_in_place=False, drag_match="tag",
              answer_match="catalogue look-up", catalogue="IndianCities", list_member="mCitiesList",
              saved_file="SavedCities.json", max_shown=10, min_distance=1.5,
              minimum_per_grade=1, outside_state_tolerance=0.15),
    PlaceKind(label=6, label_name="MOUNTAIN_NAMES", word="peak", tag="Peak",
              layer="mMountains", physics_layer=12, map_file=None, map_member=None,
              always_shown=False, highlight_in_place=False, drag_match="tag",
              answer_match="catalogue look-up", catalogue="IndiaMountains", list_member="mMountainsList",
              saved_file="SavedMountains.json", max_shown=10, min_distance=1.5,
              minimum_per_grade=1, outside_state_tolerance=0.15),
)

BY_LABEL = {kind.label: kind for kind in KINDS}
BY_NAME = {kind.label_name: kind for kind in KINDS}
