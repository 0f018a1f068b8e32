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
