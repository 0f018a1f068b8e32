<?php
// gb_captcha.php's fixed parts. The script writes its settings and the picture's background
// first; with a shadow it allocates the shadow's colour at the end of code and draws the shadow
// at the end of code-position.
//@ random-background
   $right = rand(10, 30);
   $left = 0;
   while ($left < $width) {
      $points = array($left, 0, $right, 0, rand($right - 25, $right + 25), $height, rand($left - 15, $left + 15), $height);
      imagefilledpolygon($image, $points, imagecolorallocate($image, rand(210, 255), rand(210, 255), rand(210, 255)));
      $step = rand(10, 30);
      $left += $step;
      $right += $step;
   }
   $c_min = rand(120, 185);
   $c_max = min(rand(195, 280), 255);
   $left = 0;
   while ($left < $width) {
      $right = $left + rand(3, 7);
      $offset = rand(-3, 3);
      $points = array($left, 0, $right, 0, $right + $offset, $height, $left + $offset, $height);
      imagefilledpolygon($image, $points, imagecolorallocate($image, rand($c_min, $c_max), rand($c_min, $c_max), rand($c_min, $c_max)));
      $left += rand(20, 60);
   }
   $top = 0;
   while ($top < $height) {
      $bottom = $top + rand(1, 4);
      $offset = rand(-6, 6);
      $points = array(0, $top, 0, $bottom, $width, $bottom + $offset, $width, $top + $offset);
      imagefilledpolygon($image, $points, imagecolorallocate($image, rand($c_min, $c_max), rand($c_min, $c_max), rand($c_min, $c_max)));
      $top += rand(8, 15);
   }
//@ code
   $code = '';
   for ($i = 0; $i < $length; $i++) {
      $char = $chars[mt_rand(0, strlen($chars) - 1)];
      $code .= $char;
      $r = rand(0, 192);
      $g = rand(0, 192);
      $b = rand(0, 192);
      $color = imagecolorallocate($image, $r, $g, $b);
      //@ code-position
      $rotation = rand(-35, 35);
      $x = intval(5 + $i * (4 / 3 * $font_size + 2));
      $y = rand(intval(4 / 3 * $font_size), intval($height - (4 / 3 * $font_size) / 2));
      //@ code-draw
      imagettftext($image, $font_size, $rotation, $x, $y, $color, $font, $char);
   }
//@ image-out
   $_SESSION['random_txt'] = md5($code);
   header('Content-type: image/png');
   header('Expires: Mon, 01 Jul 1998 05:00:00 GMT');
   header('Last-Modified: ' . gmdate('D, d M Y H:i:s') . ' GMT');
   header('Cache-Control: no-store, no-cache, must-revalidate');
   header('Cache-Control: post-check=0, pre-check=0', false);
   header('Pragma: no-cache');
   imagepng($image);
   imagedestroy($image);
?>
