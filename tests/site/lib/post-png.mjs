// Reads PNG pictures with PHP's own GD decoder: whether each one decodes, its size, the colours
// of chosen pixels and how many pixels are dark (drawn characters).
import { execFileSync } from 'node:child_process';

const INSPECT = `
$points = json_decode($argv[1], true);
$out = array();
foreach (array_slice($argv, 2) as $file) {
   $bytes = file_get_contents($file);
   $image = $bytes === false ? false : @imagecreatefromstring($bytes);
   if ($image === false || substr($bytes, 0, 8) !== "\\x89PNG\\r\\n\\x1a\\n") {
      $out[] = null;
      continue;
   }
   $w = imagesx($image);
   $h = imagesy($image);
   $pixels = array();
   foreach ($points as $p) {
      $c = imagecolorat($image, $p[0], $p[1]);
      $pixels[] = sprintf('#%02X%02X%02X', ($c >> 16) & 255, ($c >> 8) & 255, $c & 255);
   }
   $dark = 0;
   for ($y = 0; $y < $h; $y++) {
      for ($x = 0; $x < $w; $x++) {
         $c = imagecolorat($image, $x, $y);
         if ((($c >> 16) & 255) < 200 && (($c >> 8) & 255) < 200 && ($c & 255) < 200) $dark++;
      }
   }
   $out[] = array('width' => $w, 'height' => $h, 'pixels' => $pixels, 'dark' => $dark);
}
echo json_encode($out);
`;

/**
 * Inspects PNG files. `points` are [x, y] pixels whose colours come back as "#RRGGBB".
 * Returns one entry per file: null when it is not a PNG that decodes, else
 * { width, height, pixels, dark } (dark: pixels whose three components are all below 200).
 */
export function inspectPngs(files, points = []) {
  const out = execFileSync('php', ['-r', INSPECT, JSON.stringify(points), ...files], { encoding: 'utf8', maxBuffer: 16 << 20 });
  return JSON.parse(out);
}

// Draws the Simple CAPTCHA picture of each code as a visitor should see it (50 x 23, white,
// two #555555 frames, the digits in GD's font 5 at 7,3) and tells whether the picture in the
// file has exactly those pixels.
const SHOWS_CODE = `
$pairs = json_decode($argv[1], true);
$out = array();
foreach ($pairs as $pair) {
   $seen = @imagecreatefromstring(file_get_contents($pair[0]));
   $want = imagecreatetruecolor(50, 23);
   $white = imagecolorallocate($want, 255, 255, 255);
   $grey = imagecolorallocate($want, 0x55, 0x55, 0x55);
   imagefilledrectangle($want, 0, 0, 49, 22, $white);
   imagerectangle($want, 0, 0, 49, 22, $grey);
   imagerectangle($want, 2, 2, 47, 20, $grey);
   imagestring($want, 5, 7, 3, $pair[1], $grey);
   $same = $seen !== false && imagesx($seen) == 50 && imagesy($seen) == 23;
   for ($y = 0; $same && $y < 23; $y++) {
      for ($x = 0; $same && $x < 50; $x++) {
         $same = (imagecolorat($seen, $x, $y) & 0xFFFFFF) == (imagecolorat($want, $x, $y) & 0xFFFFFF);
      }
   }
   $out[] = $same;
}
echo json_encode($out);
`;

/** For each [file, code]: whether the file is the default Simple CAPTCHA picture of that code. */
export function simpleCaptchaShows(pairs) {
  const out = execFileSync('php', ['-r', SHOWS_CODE, JSON.stringify(pairs)], { encoding: 'utf8', maxBuffer: 16 << 20 });
  return JSON.parse(out);
}
