#!/usr/bin/env python3
"""Makes the folder of one build: the program's script and module under names of their contents,
the page loading those two, and the service worker naming every file of the folder and its cache
after the contents of them all, so that no browser ever pairs files of two builds.

  stamp-site.py --js leontief.js --wasm leontief.wasm --templates platform/web/site --site SITE
"""
import argparse
import hashlib
import json
import pathlib

STATIC = ['icon.png', 'icon-512.png', 'icon-maskable.png', 'splash.png', 'manifest.webmanifest',
          'liberationsans-regular.woff2', 'liberationsans-bold.woff2',
          'liberationserif-regular.woff2', 'liberationserif-bold.woff2']


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def replace_once(text, old, new, where):
    if text.count(old) != 1:
        raise SystemExit(f'{where} no longer has {old!r} once')
    return text.replace(old, new)


def main():
    parser = argparse.ArgumentParser()
    for name in ('--js', '--wasm', '--templates', '--site'):
        parser.add_argument(name, required=True, type=pathlib.Path)
    args = parser.parse_args()
    site = args.site
    script = args.js.read_bytes()
    module = args.wasm.read_bytes()
    js_name = f'leontief.{digest(script)}.js'
    wasm_name = f'leontief.{digest(module)}.wasm'
    for old in list(site.glob('leontief*.js')) + list(site.glob('leontief*.wasm')):
        if old.name not in (js_name, wasm_name):
            old.unlink()
    (site / js_name).write_bytes(script)
    (site / wasm_name).write_bytes(module)

    page = (args.templates / 'index.html').read_text(encoding='utf-8')
    page = replace_once(
        page, '<script src="leontief.js"></script>',
        '<script>var Module = { locateFile: function (path) { return path === \'leontief.wasm\' ? '
        f'\'{wasm_name}\' : path; }} }};</script>\n<script src="{js_name}"></script>', 'index.html')
    (site / 'index.html').write_text(page, encoding='utf-8')

    files = ['index.html', js_name, wasm_name] + STATIC
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode() + b'\0' + (site / name).read_bytes())
    worker = (args.templates / 'sw.js').read_text(encoding='utf-8')
    worker = replace_once(worker, "'@VERSION@'", repr(version.hexdigest()[:16]), 'sw.js')
    worker = replace_once(worker, '[/* @FILES@ */]', json.dumps(['./'] + files), 'sw.js')
    (site / 'sw.js').write_text(worker, encoding='utf-8')


if __name__ == '__main__':
    main()
