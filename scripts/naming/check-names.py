#!/usr/bin/env python3
"""Fails when a declared name holds a German word that is not the program's
own vocabulary (scripts/naming/vocabulary.txt, the texts of the string table)
and not one of the older names still waiting for their English rename
(scripts/naming/legacy.txt, which only ever shrinks: a name renamed is
struck from it).

    scripts/naming/check-names.py            check, exit 1 on a new German name
    scripts/naming/check-names.py --list     print every German name found
"""
import collections
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
GERMAN_DICT = '/usr/share/dict/ngerman'
ENGLISH_DICT = '/usr/share/dict/american-english'
# English abbreviations the English dictionary lacks but the German one holds as
# words ("dir", "Tcp", "Pos"): TempDir or OpenTcp are English names.
ENGLISH_ABBREVIATIONS = {'dir', 'tcp', 'pos'}


def words_of(name):
    return [p for p in re.findall(r'[A-Z]+(?![a-z])|[A-Z]?[a-z]+', name)]


def ascii_umlauts(w):
    for a, b in (('ä', 'ae'), ('ö', 'oe'), ('ü', 'ue'), ('ß', 'ss'), ('Ä', 'Ae'), ('Ö', 'Oe'), ('Ü', 'Ue')):
        w = w.replace(a, b)
    return w


def read_list(path):
    if not os.path.exists(path):
        return set()
    with open(path, encoding='utf-8') as f:
        return {l.strip() for l in f if l.strip() and not l.startswith('#')}


def main():
    for d in (GERMAN_DICT, ENGLISH_DICT):
        if not os.path.exists(d):
            sys.exit(f'check-names: {d} fehlt (Pakete wngerman, wamerican)')
    with open(ENGLISH_DICT, encoding='utf-8', errors='ignore') as f:
        english = {l.strip().lower() for l in f}
    german = set()
    with open(GERMAN_DICT, encoding='utf-8', errors='ignore') as f:
        for l in f:
            w = l.strip()
            if len(w) >= 3:
                german.add(w.lower())
                german.add(ascii_umlauts(w).lower())
    german -= english | ENGLISH_ABBREVIATIONS

    vocabulary = read_list(os.path.join(HERE, 'vocabulary.txt'))
    allowed_words = {w.lower() for n in vocabulary for w in words_of(n)}
    with open(os.path.join(ROOT, 'resources/embed/strings.txt'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#'):
                continue
            for w in re.findall(r'[A-Za-zÄÖÜäöüß]+', line):
                allowed_words.add(w.lower())
                allowed_words.add(ascii_umlauts(w).lower())
    legacy = read_list(os.path.join(HERE, 'legacy.txt'))

    out = subprocess.run(['ctags', '-R', '-x', '--_xformat=%N\t%K\t%F\t%n', '--languages=C++',
                          '--kinds-C++=cfgmnpstuve', 'src', 'tools', 'tests', 'bench'],
                         cwd=ROOT, capture_output=True, text=True, check=True).stdout
    found = collections.OrderedDict()
    for line in sorted(out.splitlines()):
        name, kind, path, lineno = line.split('\t')
        if name in vocabulary or name.startswith('__anon'):
            continue
        bad = [w for w in words_of(name) if w.lower() in german and w.lower() not in allowed_words]
        if bad:
            found.setdefault(name, (kind, path, lineno, bad))

    if '--list' in sys.argv:
        for name in found:
            print(name)
        return 0
    new = [n for n in found if n not in legacy]
    for n in new:
        kind, path, lineno, bad = found[n]
        print(f'{path}:{lineno}: {kind} "{n}": deutsches Wort {", ".join(bad)} außerhalb des Vokabulars; '
              'bitte englisch benennen (CONTRIBUTING.md, "Names")')
    gone = sorted(legacy - set(found))
    if gone:
        print(f'check-names: {len(gone)} Namen aus legacy.txt gibt es nicht mehr; bitte dort streichen: '
              + ', '.join(gone[:20]) + (' ...' if len(gone) > 20 else ''), file=sys.stderr)
    print(f'check-names: {len(found)} ältere deutsche Namen warten auf ihre Umbenennung, {len(new)} neue',
          file=sys.stderr)
    return 1 if new else 0


if __name__ == '__main__':
    sys.exit(main())
