"""The places the player can pick on the map, and their names in each language.

A question's answer must be the exact name that the right map object shows: the English or
Hindi translation of the object's name (the object name itself when the table has none).
"""
import json
from pathlib import Path

from place_kinds import BY_LABEL

REPO = Path(__file__).resolve().parents[2]
LOCALIZATION = REPO / "assets" / "localization"


def _read(relative):
    with open(REPO / relative, encoding="utf-8") as f:
        return json.load(f)


def map_object_names(label):
    """Place ids that answer a question of `label`, in file order: the object names of the
    kind's map file, or the keys of its catalogue for a kind shown as markers."""
    kind = BY_LABEL.get(label)
    if kind is None:
        return []
    if kind.catalogue:
        return [place["Name"] for place in _read(f"assets/Resources/{kind.catalogue}.json")]
    return [place["name"] for place in _read(f"assets/map/{kind.map_file}")[kind.map_member]]


def _string_table(document):
    """The key → text mapping of a translation file: the document itself when it is a flat
    object of texts, otherwise its largest member that is one."""
    def texts_of(d):
        return {k: v for k, v in d.items() if isinstance(v, str)}
    if not isinstance(document, dict):
        return {}
    best = texts_of(document)
    for value in document.values():
        if isinstance(value, dict) and len(texts_of(value)) > len(best):
            best = texts_of(value)
        if isinstance(value, list) and value and all(isinstance(e, dict) for e in value):
            pairs = {}
            for e in value:
                key = e.get("key", e.get("mKey"))
                text = e.get("value", e.get("mValue", e.get("text")))
                if isinstance(key, str) and isinstance(text, str):
                    pairs[key] = text
            if len(pairs) > len(best):
                best = pairs
    return best


def translation_table(language):
    """The translation table of "English" or "Hindi", or None when the file is absent."""
    path = LOCALIZATION / f"{language}.json"
    if not path.exists():
        return None
    with open(path, encoding="utf-8") as f:
        return _string_table(json.load(f))


def shown_name(table, object_name):
    """What the map shows for an object: its translation, or the name itself."""
    if table is None:
        return object_name
    return table.get(object_name, object_name)
