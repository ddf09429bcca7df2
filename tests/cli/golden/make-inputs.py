#!/usr/bin/env python3
# Writes the inputs of GoldenOutputsTest (fixed seed): make-inputs.py FOLDER.
# The expected files beside them were written by the program before its
# sort and texts were rewritten, and are not made again from these.
import random, struct, sys, os
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
R = random.Random(25)
def text(s, n): return s.encode('cp1252').ljust(n, b'\0')
def nummer(digits):
    nib = [int(c) for c in digits] + [0xF]
    if len(nib) % 2: nib.append(0xF)
    b = bytes((nib[i] << 4) | nib[i+1] for i in range(0, len(nib), 2))
    return b.ljust(12, b'\xff')
def rnd_nr():
    k = R.random()
    if k < 0.05: return b'\xe0' + b'\xff'*11
    if k < 0.08: return b'\xff'*12
    return nummer('0' + ''.join(R.choice('0123456789') for _ in range(R.randint(3, 14))))
def date():
    # few distinct minutes so equal keys are common
    return (R.choice([97, 98, 99, 0, 5, 26]), R.randint(1, 12), R.randint(1, 28), R.randint(0, 23), R.choice([0, 15, 30]))
TIES = [date() for _ in range(25)]
def v207(n):
    b = text('Gebuehrend. V2.07', 32) + struct.pack('<H', n)
    for i in range(n):
        j, m, t, h, mi = R.choice(TIES) if R.random() < 0.7 else date()
        b += struct.pack('<IHH', R.randint(0, 90000), R.randint(0, 9000), R.choice([0xFFFF, 7, 999, 12, 1000])) + bytes([R.randint(0, 255), j, m, t, h, mi, R.randint(0, 3), R.randint(0, 11)]) + rnd_nr()
    return b
def v20(n):
    b = text('Gebuehrendaten V2.0', 20) + struct.pack('<H', n)
    for i in range(n):
        j, m, t, h, mi = date()
        b += struct.pack('<HHH', R.randint(0, 65535), R.randint(0, 9000), R.choice([0xFFFF, 7, 999, 3])) + bytes([R.randint(0, 255), j, m, t, h, mi, R.randint(0, 3), R.randint(0, 11)]) + rnd_nr()
    return b
def v300(n):
    b = text('Gebuehrend. V3.00', 20) + struct.pack('<H', n)
    ds = sorted((date() for _ in range(n)), key=lambda d: ((d[0] if d[0] >= 70 else d[0] + 100), d[1], d[2], d[3], d[4]))
    for i in range(n):
        j, m, t, h, mi = ds[i]
        betrag = 0xFFFFFFFF if R.random() < 0.03 else (R.randint(0, 0xFFFFFFFE) if R.random() < 0.1 else R.randint(0, 20000000))
        b += struct.pack('<IIH', betrag, R.randint(0, 400000), R.choice([0xFFFF, 7, 999, 3, 1000, 0])) + bytes([R.choice([0, 0x21, 0x22, 0x2F, 0xFF, R.randint(1, 254)]), j, m, t, h, mi, R.randint(0, 3), R.choice([0, 1, 9, 10, 11, 12, 15])]) + rnd_nr()
    return b
def anr(n):
    b = text('Anrufdaten V2.0', 16) + struct.pack('<H', n)
    for i in range(n):
        j, m, t, h, mi = date()
        b += struct.pack('<H', R.randint(0, 9000)) + bytes([j, m, t, h, mi, R.choice([0xAA, 0x21, 0x22, 0xFF, R.randint(0, 255)]), R.randint(0, 3), R.choice([0, 1, 10, 11, 12])]) + rnd_nr()
    return b
WORDS = ['M\u00fcller', 'Schmidt', 'Meier, GmbH', 'Ost "Nord"', 'Bl\u00e4\u00df', 'a;b', 'Line\nBreak', '', 'X' * 40, 'Stra\u00dfe 5', 'Zeta']
def telb(n):
    b = b'[Teleb.V2.00]'
    for i in range(n):
        rec = bytearray(512)
        rec[0:4] = bytes(R.randint(0, 255) for _ in range(4)) if R.random() < 0.1 else b'\0\0\0\0'
        kwz = R.choice([0, 0, 100 + i % 200, 0x8000 | (i % 300), 0x8000])
        rec[4:6] = struct.pack('<H', kwz)
        offs = [(6, 40), (47, 40), (88, 40), (129, 40), (170, 40), (211, 40), (252, 40), (293, 40), (334, 24), (359, 24), (384, 127)]
        for k, (o, lim) in enumerate(offs):
            if k in (8, 9):
                s = R.choice(['', '089' + str(R.randint(1000, 99999999)), '0049301234', '#1*0', str(i)])
            elif k == 10:
                s = R.choice(['', 'Kommentar mit, Komma', 'Zitat "x"', 'lang ' * 25])
            elif k == 3:
                s = R.choice(WORDS) + str(i % 977)
            else:
                s = R.choice(WORDS)
            e = s.encode('cp1252')[:lim]
            rec[o:o + len(e)] = e
        b += bytes(rec)
    return b
files = {'v207.Gds': v207(300), 'g.Gds': v300(300), 'calls.ANR': anr(150), 'telb.TLB': telb(60)}
for k, v in files.items():
    open(os.path.join(out, k), 'wb').write(v)
