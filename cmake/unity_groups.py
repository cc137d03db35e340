#!/usr/bin/env python3
"""Unity groups of one target's sources, so no two files whose own names
repeat (names declared at file level or in a namespace, anonymous or not,
by the file or by the project headers it includes) share a translation
unit.

Usage: unity_groups.py <batch size> <source.cpp> ...
Prints "<group> <source>" lines; every source gets a group. Two files that
both define `helper` in their anonymous namespaces would, in one unit, be a
redefinition at best and a silent overload at worst, so they go to different
groups; groups hold at most <batch size> files.
"""
import collections
import os
import re
import sys

DECLARATION = re.compile(
    r'^(?:static\s+)?(?:inline\s+)?(?:constexpr\s+|const\s+)*'
    r'(?:(?:class|struct|enum(?:\s+class)?|using)\s+(\w+)'
    r'|[\w:<>,\s\*&()]+?[\s\*&>](\w+)\s*(?:\(|=|\[|\{|;))')
# A metatype declared twice in one unit is a redefinition.
METATYPE = re.compile(r'^Q_DECLARE_METATYPE\((.+)\)')
FORWARD = re.compile(r'^(?:class|struct)\s+\w+\s*;')
NOT_NAMES = {'operator', 'return', 'if', 'else', 'namespace'}


def without_comments_and_strings(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def declared_names(path):
    """(local, other): names declared in an anonymous namespace or static at
    file level, and the other names declared at file level or in a named
    namespace."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = without_comments_and_strings(f.read())
    local, other = set(), set()
    scopes = []  # per open brace: None (not a namespace), 'anonymous', 'named'
    for line in text.split('\n'):
        stripped = line.strip()
        if stripped and not stripped.startswith('#') and all(scopes) and not FORWARD.match(stripped):
            m = DECLARATION.match(stripped)
            name = m and (m.group(1) or m.group(2))
            metatype = METATYPE.match(stripped)
            if metatype:
                name = 'Q_DECLARE_METATYPE ' + metatype.group(1).replace(' ', '')
            if name and name not in NOT_NAMES:
                anonymous = 'anonymous' in scopes or (not scopes and stripped.startswith('static '))
                (local if anonymous else other).add(name)
        for i, ch in enumerate(line):
            if ch == '{':
                opener = line[:i].strip()
                if re.fullmatch(r'namespace', opener):
                    scopes.append('anonymous')
                elif re.fullmatch(r'namespace\s+[\w:]+', opener):
                    scopes.append('named')
                else:
                    scopes.append(None)
            elif ch == '}' and scopes:
                scopes.pop()
    return local, other


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEARCH = [os.path.join(ROOT, 'src'), os.path.join(ROOT, 'tests')]


def project_headers(path, seen):
    """The project headers a file includes, directly or through others."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    for name in INCLUDE.findall(text):
        for folder in [os.path.dirname(path)] + SEARCH:
            header = os.path.normpath(os.path.join(folder, name))
            if os.path.isfile(header):
                if header not in seen:
                    seen.add(header)
                    project_headers(header, seen)
                break
    return seen


def groups(batch, sources):
    header_names = {}

    def names_of(header):
        if header not in header_names:
            header_names[header] = set().union(*declared_names(header))
        return header_names[header]

    # A file's own names are its file-local ones and those of its other
    # names that its headers do not declare (the headers' entities). Its headers'
    # names meet the other files' own names, and the same name from another
    # header (two fixtures' `Console` in namespaces both files use).
    own, brought = {}, {}
    for s in sources:
        brought[s] = collections.defaultdict(set)
        for h in project_headers(s, set()):
            for n in names_of(h):
                brought[s][n].add(h)
        local, other = declared_names(s)
        own[s] = local | (other - set(brought[s]))
    owners = collections.defaultdict(set)
    for s in sources:
        for n in own[s]:
            owners[n].add(s)
    clashes = {s: set() for s in sources}
    for files in owners.values():
        for s in files:
            clashes[s] |= files - {s}
    for s in sources:
        for n in brought[s]:
            for other in owners.get(n, ()):
                if other != s:
                    clashes[s].add(other)
                    clashes[other].add(s)
    for i, a in enumerate(sources):
        for b in sources[i + 1:]:
            if any(brought[b].get(n, brought[a][n]) != brought[a][n] for n in brought[a]):
                clashes[a].add(b)
                clashes[b].add(a)
    members = []
    assigned = {}
    # Most constrained first, then by name, so the groups are stable
    # between runs and ccache sees the same units.
    for s in sorted(sources, key=lambda s: (-len(clashes[s]), s)):
        for g, group in enumerate(members):
            if len(group) < batch and not (clashes[s] & group):
                break
        else:
            g = len(members)
            members.append(set())
        members[g].add(s)
        assigned[s] = g
    return assigned


def main():
    batch = max(1, int(sys.argv[1]))
    sources = sorted(sys.argv[2:])
    for s, g in sorted(groups(batch, sources).items()):
        print(g, s)


if __name__ == '__main__':
    main()
