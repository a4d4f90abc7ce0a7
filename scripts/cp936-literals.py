#!/usr/bin/env python3
"""Writes a C++ source (UTF-8) with its narrow literals in code page 936.

    cp936-literals.py SOURCE OUTPUT

GCC converts narrow string and character literals to code page 936 itself
(-fexec-charset=CP936); clang, which builds the fuzzers, converts to UTF-8
only. For clang the sources are compiled from copies made by this script:
every character outside ASCII inside a narrow literal ("...", '...') is
written as its code page 936 bytes, each an octal escape of three digits
(which no digit after it can lengthen, and which no second byte of a
character can turn into a backslash). Comments, u8/u/U/L literals and
everything else stay as they are; a raw string holding a character outside
ASCII is refused, since it cannot hold an escape.
"""
import sys


def convert(source):
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith('//', i):
            end = source.find('\n', i)
            end = n if end < 0 else end
            out.append(source[i:end])
            i = end
        elif source.startswith('/*', i):
            end = source.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append(source[i:end])
            i = end
        elif c in '"\'':
            prefix = ''
            # The prefix of the literal, as the text written just before it.
            tail = ''.join(out[-3:]) if out else ''
            for p in ('u8R', 'uR', 'UR', 'LR', 'R', 'u8', 'u', 'U', 'L'):
                if tail.endswith(p) and not (len(tail) > len(p) and (tail[-len(p) - 1].isalnum() or tail[-len(p) - 1] == '_')):
                    prefix = p
                    break
            if prefix.endswith('R') and c == '"':
                delim_end = source.find('(', i)
                delim = source[i + 1:delim_end]
                end = source.find(')' + delim + '"', delim_end) + len(delim) + 2
                body = source[i:end]
                if any(ord(ch) > 127 for ch in body):
                    raise SystemExit('a raw string holds a character outside ASCII: ' + body[:40])
                out.append(body)
                i = end
                continue
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == '\\' else 1
            body = source[i + 1:j]
            if prefix:
                out.append(c + body + c)
            else:
                escaped = ''.join(ch if ord(ch) < 128 else ''.join('\\%03o' % b for b in ch.encode('cp936'))
                                  for ch in body)
                out.append(c + escaped + c)
            i = j + 1
        else:
            j = i
            while j < n and source[j] not in '"\'/':
                j += 1
            if j == i:
                j = i + 1
            out.append(source[i:j])
            i = j
    return ''.join(out)


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding='utf-8') as f:
        text = f.read()
    converted = convert(text)
    with open(output, 'w', encoding='utf-8') as f:
        f.write(converted)


if __name__ == '__main__':
    main()
