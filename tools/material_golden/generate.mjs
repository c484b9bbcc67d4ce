// Prints, as JSON, every colour-scheme role of the tonal-spot scheme for the
// seed colour of each of the seven colour styles, light and dark, at standard
// contrast. The output is committed as test data; run `npm run generate` only
// when the seeds change.
import {Hct, MaterialDynamicColors, SchemeTonalSpot} from '@material/material-color-utilities';
import {readFileSync} from 'node:fs';

const seeds = {
  purpura_clasico: 0xff7b61ff,
  purpura_menta: 0xff16a085,
  purpura_durazno: 0xffe2703a,
  purpura_cielo: 0xff2e86de,
  purpura_rosa: 0xffd6558b,
  purpura_oliva: 0xff7c8c3e,
  purpura_grafito: 0xff4a5568,
};

// Role names as the application's colour scheme spells them, and the
// library's name where it differs.
const roles = [
  'primary', 'onPrimary', 'primaryContainer', 'onPrimaryContainer',
  'primaryFixed', 'primaryFixedDim', 'onPrimaryFixed', 'onPrimaryFixedVariant',
  'secondary', 'onSecondary', 'secondaryContainer', 'onSecondaryContainer',
  'secondaryFixed', 'secondaryFixedDim', 'onSecondaryFixed', 'onSecondaryFixedVariant',
  'tertiary', 'onTertiary', 'tertiaryContainer', 'onTertiaryContainer',
  'tertiaryFixed', 'tertiaryFixedDim', 'onTertiaryFixed', 'onTertiaryFixedVariant',
  'error', 'onError', 'errorContainer', 'onErrorContainer',
  'surface', 'onSurface', 'surfaceDim', 'surfaceBright',
  'surfaceContainerLowest', 'surfaceContainerLow', 'surfaceContainer',
  'surfaceContainerHigh', 'surfaceContainerHighest', 'onSurfaceVariant',
  'outline', 'outlineVariant', 'shadow', 'scrim',
  'inverseSurface', ['onInverseSurface', 'inverseOnSurface'], 'inversePrimary', 'surfaceTint',
];

const hex = (argb) => '#' + (argb >>> 0).toString(16).padStart(8, '0').toUpperCase();

const version = JSON.parse(readFileSync(
    new URL('./node_modules/@material/material-color-utilities/package.json', import.meta.url))).version;

const schemes = {};
for (const [id, seed] of Object.entries(seeds)) {
  schemes[id] = {seed: hex(seed)};
  for (const mode of ['light', 'dark']) {
    const scheme = new SchemeTonalSpot(Hct.fromInt(seed), mode === 'dark', 0.0);
    const out = {};
    for (const role of roles) {
      const [name, libraryName] = Array.isArray(role) ? role : [role, role];
      out[name] = hex(MaterialDynamicColors[libraryName].getArgb(scheme));
    }
    schemes[id][mode] = out;
  }
}
console.log(JSON.stringify({generator: `@material/material-color-utilities ${version}`, variant: 'tonalSpot',
                            contrastLevel: 0, schemes}, null, 2));
