#pragma once
// Internal to the embedded store: the statement texts of its reads and
// counts, kept in one place so that the tests can ask SQLite for their
// query plans (each must be answered from an index, never by a scan of the
// whole table). Every value is a bound parameter.

namespace services::tree_sql {

// A node's own row, and the rows below it in path order (a map's subtree).
inline constexpr const char* kNodeRow = "SELECT type_rank, value FROM node WHERE path = ?1";
inline constexpr const char* kRowsBelow =
    "SELECT path, type_rank, value FROM node WHERE path > ?1 AND path < ?2 ORDER BY path";

// Paths of the children of ?1 by key: the first or last ?2 of them (-1:
// all). The path, not the key, so that the index alone answers.
inline constexpr const char* kChildPathsAscending =
    "SELECT path FROM node WHERE parent = ?1 ORDER BY key_order LIMIT ?2";
inline constexpr const char* kChildPathsDescending =
    "SELECT path FROM node WHERE parent = ?1 ORDER BY key_order DESC LIMIT ?2";
inline constexpr const char* kCountChildren = "SELECT count(*) FROM node WHERE parent = ?1";

// Member rows ?1/k/?2 whose (rank, value) lies in [(?3, ?4), (?5, ?6)], in
// member order, at most ?7 of them (-1: all).
inline constexpr const char* kMemberRowsAscending =
    "SELECT path FROM node WHERE grandparent = ?1 AND key = ?2 "
    "AND (type_rank, value) >= (?3, ?4) AND (type_rank, value) <= (?5, ?6) "
    "ORDER BY type_rank, value, parent_key_order LIMIT ?7";
inline constexpr const char* kMemberRowsDescending =
    "SELECT path FROM node WHERE grandparent = ?1 AND key = ?2 "
    "AND (type_rank, value) >= (?3, ?4) AND (type_rank, value) <= (?5, ?6) "
    "ORDER BY type_rank DESC, value DESC, parent_key_order DESC LIMIT ?7";
// How many member rows ?1/k/?2 of rank ?3 there are, with no bound on
// their value, from ?4 up, up to ?4, or between ?4 and ?5. A range over
// several ranks is counted rank by rank: a range on the rank alone with an
// equality before it is what lets SQLite count straight along the index.
inline constexpr const char* kCountMemberRowsOfRank =
    "SELECT count(*) FROM node WHERE grandparent = ?1 AND key = ?2 AND type_rank = ?3";
inline constexpr const char* kCountMemberRowsFrom =
    "SELECT count(*) FROM node WHERE grandparent = ?1 AND key = ?2 AND type_rank = ?3 AND value >= ?4";
inline constexpr const char* kCountMemberRowsUpTo =
    "SELECT count(*) FROM node WHERE grandparent = ?1 AND key = ?2 AND type_rank = ?3 AND value <= ?4";
inline constexpr const char* kCountMemberRowsBetween =
    "SELECT count(*) FROM node WHERE grandparent = ?1 AND key = ?2 AND type_rank = ?3 AND value >= ?4 AND value <= ?5";

// Children of ?1 without the member ?2, by key, at most ?3 of them.
inline constexpr const char* kKeysMissingMemberAscending =
    "SELECT key FROM node AS child WHERE parent = ?1 AND NOT EXISTS "
    "(SELECT 1 FROM node AS m WHERE m.path = child.path || '/' || ?2) "
    "ORDER BY key_order LIMIT ?3";
inline constexpr const char* kKeysMissingMemberDescending =
    "SELECT key FROM node AS child WHERE parent = ?1 AND NOT EXISTS "
    "(SELECT 1 FROM node AS m WHERE m.path = child.path || '/' || ?2) "
    "ORDER BY key_order DESC LIMIT ?3";

}  // namespace services::tree_sql
